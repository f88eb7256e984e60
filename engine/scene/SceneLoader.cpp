/*
 * Turns a parsed scene document into detached objects in two passes. BuildObject creates each
 * object with its transform, components and children, and hands template entries to BuildInstance,
 * which merges them and calls back into it. SetValue writes plain values at once but queues
 * references in the shared BuildContext; ResolveRefs fills those in after all roots exist, so a
 * reference may point further down the file. Most errors are logged with their place in the
 * document and cost only the value or entry concerned. Activate is a separate step that puts the
 * finished roots into the world.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/base/AnimationCurveJson.h"
#include "engine/base/JsonValue.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/CallbackList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr int kLayerCount = 32;
// Deep enough for a template of templates; a template that includes itself stops here.
constexpr int kMaxTemplateDepth = 8;

// The object built from a template instance: paths inside it may start with the template's own
// root name (or the instance's name) and resolve there first.
struct RefScope {
  Object* root = nullptr;
  // The root's name as the template file gives it, kept because the instance may rename the root.
  std::string alias;
};

// A reference waiting for the second pass. The address points into a component's storage, which
// must not move before then. The JSON and the scope are held by value because the merged template
// document and the scope stack entry they come from are gone by the time it is resolved.
struct PendingRef {
  void* address;
  FieldType type;
  json value;
  std::string where;
  RefScope scope;
};

struct BuildContext {
  std::string file;
  bool assets = false;
  std::vector<Object*> roots;
  std::vector<PendingRef> refs;
  int errors = 0;
  int templateDepth = 0;
  // A stack with the innermost template instance last; references queued while it is there take
  // that scope.
  std::vector<RefScope> scopes;
  std::string nextScopeAlias;  // set just before building an instance's root

  [[nodiscard]] RefScope Scope() const { return scopes.empty() ? RefScope{} : scopes.back(); }

  void Error(const std::string& where, const std::string& what) {
    ++errors;
    Log::Errorf("{}: {}: {}", file, where, what);
  }
};

// Accepts from minCount to n numbers and leaves the rest of out alone, which lets callers preset
// defaults. Values are stored as they are read, so out may be partly written when this returns
// false.
bool ReadFloats(const json& v, float* out, int n, int minCount) {
  if (!v.is_array() || static_cast<int>(v.size()) < minCount || static_cast<int>(v.size()) > n) return false;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const auto f = jsonval::Float(v[i]);
    if (!f) return false;
    out[i] = *f;
  }
  return true;
}

bool ReadColorHex(const std::string& s, Vector4& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  // Each pair of digits becomes a value in 0..1: "#FF8000" gives 1, 128/255 (about 0.502) and 0,
  // with alpha 1 as there is no fourth pair.
  auto hex = [&](std::size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
  // stoi throws when it finds no hex digit; that becomes an ordinary false.
  try {
    out = Vector4(hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f);
  } catch (...) {
    return false;
  }
  return true;
}

void SetValue(void* addr, const FieldType& type, const json& v, BuildContext& ctx, const std::string& where);

void SetRecord(const TypeInfo* rt, void* self, const json& v, BuildContext& ctx, const std::string& where) {
  if (!v.is_object()) {
    ctx.Error(where, "expected an object");
    return;
  }
  for (auto it = v.begin(); it != v.end(); ++it) {
    // For a component "type" names its class. In a plain record it is looked up like any other
    // field.
    if (it.key() == "type" && rt->isComponent) continue;
    const FieldInfo* f = rt->FindField(it.key());
    if (!f) {
      ctx.Error(where + "." + it.key(), "unknown field of " + rt->name);
      continue;
    }
    SetValue(rt->FieldAddress(self, *f), f->type, it.value(), ctx, where + "." + it.key());
  }
}

void SetValue(void* addr, const FieldType& type, const json& v, BuildContext& ctx, const std::string& where) {
  // Returns void like SetValue itself, so "return wrong(...)" reports the problem and leaves in
  // one step.
  auto wrong = [&](const char* expected) { ctx.Error(where, std::string("expected ") + expected); };
  switch (type.kind) {
    case FieldKind::Bool:
      if (!v.is_boolean()) return wrong("true or false");
      *static_cast<bool*>(addr) = v.get<bool>();
      return;
    case FieldKind::Int:
    case FieldKind::Int64: {
      const auto i = jsonval::Int64(v);
      if (!i) return wrong("an integer");
      // An empty reason means the number is accepted. The check sees the full 64-bit value, before
      // it is narrowed for a 32-bit field.
      if (std::string why = type.CheckInteger(*i); !why.empty()) return ctx.Error(where, why);
      if (type.kind == FieldKind::Int)
        *static_cast<std::int32_t*>(addr) = static_cast<std::int32_t>(*i);
      else
        *static_cast<std::int64_t*>(addr) = *i;
      return;
    }
    case FieldKind::Float: {
      const auto f = jsonval::Float(v);
      // A number that fails here does not fit a float, so it gets a different message from a value
      // of another kind.
      if (!f) return wrong(v.is_number() ? "a number within a float's range" : "a number");
      *static_cast<float*>(addr) = *f;
      return;
    }
    case FieldKind::Double: {
      const auto d = jsonval::Double(v);
      if (!d) return wrong("a number");
      *static_cast<double*>(addr) = *d;
      return;
    }
    case FieldKind::String:
      if (!v.is_string()) return wrong("a string");
      *static_cast<std::string*>(addr) = v.get<std::string>();
      return;
    case FieldKind::Enum: {
      const TypeInfo* et = type.Type();
      // Names can be parsed only when the enum's type is registered; numbers are handled below
      // with or without it.
      if (v.is_string() && et) {
        auto val = et->ParseEnum(v.get<std::string>());
        if (!val) return ctx.Error(where, "'" + v.get<std::string>() + "' is not a value of " + et->name);
        WriteEnumStorage(addr, type.enumSize, *val);
        return;
      }
      if (const auto i = jsonval::Int64(v)) {
        // A number must be one of the declared values: it may index a table sized by them.
        if (std::string why = type.CheckInteger(*i); !why.empty()) return ctx.Error(where, why);
        WriteEnumStorage(addr, type.enumSize, *i);
        return;
      }
      return wrong("an enumeration name");
    }
    case FieldKind::Vec2:
      if (!ReadFloats(v, glm::value_ptr(*static_cast<Vector2*>(addr)), 2, 2)) return wrong("[x, y]");
      return;
    case FieldKind::Vec3:
      if (!ReadFloats(v, glm::value_ptr(*static_cast<Vector3*>(addr)), 3, 3)) return wrong("[x, y, z]");
      return;
    case FieldKind::Vec4: {
      auto* p = static_cast<Vector4*>(addr);
      // A string that is not a colour falls through to ReadFloats, which refuses anything but an
      // array, so the error below covers both forms.
      if (v.is_string() && ReadColorHex(v.get<std::string>(), *p)) return;
      // The preset fills a missing fourth number: [1, 0, 0] becomes (1, 0, 0, 1). Using a
      // temporary also keeps the field unchanged when a later element is bad.
      Vector4 tmp(0, 0, 0, 1);
      if (!ReadFloats(v, glm::value_ptr(tmp), 4, 3)) return wrong("[x, y, z, w] or \"#RRGGBBAA\"");
      *p = tmp;
      return;
    }
    case FieldKind::Quat: {
      float f[4] = {0, 0, 0, 1};
      // The count picks the meaning: three numbers are Euler degrees, four are x, y, z, w. The
      // constructor takes w first, so [0, 0, 0, 1] is passed as (1, 0, 0, 0).
      if (ReadFloats(v, f, 3, 3)) *static_cast<Quaternion*>(addr) = EulerToQuat({f[0], f[1], f[2]});
      else if (ReadFloats(v, f, 4, 4)) *static_cast<Quaternion*>(addr) = Quaternion(f[3], f[0], f[1], f[2]);
      else wrong("Euler degrees [x, y, z] or [x, y, z, w]");
      return;
    }
    case FieldKind::Curve: {
      // A malformed curve is named and the component keeps the curve it was built with.
      std::string why;
      if (auto curve = CurveFromJson(v, why)) *static_cast<AnimationCurve*>(addr) = std::move(*curve);
      else ctx.Error(where, why);
      return;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::Callbacks:
      // Null leaves the field as the component's constructor set it.
      if (v.is_null()) return;
      // The target may not be built yet, so the reference is only noted, with the template scope
      // that is current now.
      ctx.refs.push_back({addr, type, v, where, ctx.Scope()});
      return;
    case FieldKind::Record: {
      const TypeInfo* rt = type.Type();
      if (!rt) return ctx.Error(where, "record type is not registered");
      SetRecord(rt, addr, v, ctx, where);
      return;
    }
    case FieldKind::List: {
      if (!v.is_array()) return wrong("an array");
      // Sized once, before any element is filled, because a queued reference keeps the address of
      // its element and a later resize could move it.
      type.listResize(addr, v.size());
      for (std::size_t i = 0; i < v.size(); ++i)
        SetValue(type.listAt(addr, i), *type.element, v[i], ctx, where + "[" + std::to_string(i) + "]");
      return;
    }
  }
}

Object* FindByPath(const BuildContext& ctx, const std::string& path, const RefScope& scope = {}) {
  // "Tank/Turret/Gun" splits into the head "Tank", matched against root names, and "Turret/Gun",
  // searched below that root. Without a slash the whole path is the head.
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  // Inside a template instance its own root is tried first, under either name, so two instances of
  // one template each find their own parts. If the rest of the path is not found there, the search
  // goes on through the file's roots.
  if (scope.root && (head == scope.alias || head == scope.root->name)) {
    if (slash == std::string::npos) return scope.root;
    if (Transform* t = scope.root->transform().Find(path.substr(slash + 1))) return t->gameObject();
  }
  for (Object* r : ctx.roots) {
    // Roots may share a name; each is tried in file order until one contains the rest of the path.
    if (r->name != head) continue;
    if (slash == std::string::npos) return r;
    if (Transform* t = r->transform().Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

// Resolves {"ref": path} inside the file or {"template": resource path}.
Object* ResolveObject(const json& v, BuildContext& ctx, const std::string& where, const RefScope& scope) {
  if (!v.is_object()) {
    ctx.Error(where, "expected {\"ref\": path} or {\"template\": path}");
    return nullptr;
  }
  // When an entry has both keys as strings, "ref" decides and "template" is not looked at.
  if (auto it = v.find("ref"); it != v.end() && it->is_string()) {
    Object* o = FindByPath(ctx, it->get<std::string>(), scope);
    if (!o) ctx.Error(where, "reference '" + it->get<std::string>() + "' does not resolve");
    return o;
  }
  if (auto it = v.find("template"); it != v.end() && it->is_string()) {
    Object* o = Resources::LoadTemplate(it->get<std::string>());
    if (!o) ctx.Error(where, "template '" + it->get<std::string>() + "' not found");
    return o;
  }
  ctx.Error(where, "expected {\"ref\": path} or {\"template\": path}");
  return nullptr;
}

void ResolveRefs(BuildContext& ctx) {
  for (PendingRef& r : ctx.refs) {
    if (r.type.kind == FieldKind::ObjectRef) {
      if (Object* o = ResolveObject(r.value, ctx, r.where, r.scope))
        *static_cast<Ref<Object>*>(r.address) = Ref<Object>(o);
    } else if (r.type.kind == FieldKind::ComponentRef) {
      Object* o = ResolveObject(r.value, ctx, r.where, r.scope);
      if (!o) continue;
      // The reference names an object; the field's type selects the component on it, the first one
      // that is of that type or derived from it.
      Component* c = o->GetComponent(r.type.Type());
      if (!c) {
        ctx.Error(r.where, "'" + o->name + "' has no component of the field's type");
        continue;
      }
      r.type.setRef(r.address, c);
    } else {
      if (!r.value.is_array()) {
        ctx.Error(r.where, "expected an array of {\"target\", \"method\"}");
        continue;
      }
      auto& list = *static_cast<CallbackList*>(r.address);
      // A bad entry is logged and skipped while the others are still added, so the index in
      // messages is the position in the JSON, not in the callback list.
      for (std::size_t i = 0; i < r.value.size(); ++i) {
        const json& e = r.value[i];
        std::string w = r.where + "[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("target") || !e.contains("method") || !e["target"].is_string() ||
            !e["method"].is_string()) {
          ctx.Error(w, "expected {\"target\": path, \"method\": name}");
          continue;
        }
        Object* o = FindByPath(ctx, e["target"].get<std::string>(), r.scope);
        if (!o) {
          ctx.Error(w, "reference '" + e["target"].get<std::string>() + "' does not resolve");
          continue;
        }
        // The component name is optional and defaults to an empty string.
        const std::string component =
            jsonval::StringOr(e, "component", std::string(), [&](std::string_view key, std::string_view expected) {
              ctx.Error(w + "." + std::string(key), "expected " + std::string(expected));
            });
        list.calls.push_back({Ref<Object>(o), component, e["method"].get<std::string>()});
      }
    }
  }
}

// A component entry of `list` with this type that `taken` does not hold yet.
json* FindComponentEntry(json& list, const std::string& type, std::vector<const json*>& taken) {
  // Entries already paired are passed over, so repeated types match in order: with two entries of
  // one type in both template and instance, the second changes the second.
  for (json& c : list)
    if (c.is_object() && c.contains("type") && c["type"] == type &&
        std::find(taken.begin(), taken.end(), &c) == taken.end()) {
      taken.push_back(&c);
      return &c;
    }
  return nullptr;
}

// Lays an instance's entries over a template's object: keys replace keys; a component entry changes
// the fields of the template's next component of its type (or is added); a child entry is laid over
// the template's child of the same name (or is added).
void MergeInstance(json& base, const json& patch) {
  for (auto it = patch.begin(); it != patch.end(); ++it) {
    const std::string& key = it.key();
    // Only arrays present on both sides are merged. If the template has no such list, the
    // instance's is taken whole at the end of the loop.
    if ((key == "components" || key == "children") && it->is_array() && base.contains(key) && base[key].is_array()) {
      json& list = base[key];
      std::vector<const json*> taken;
      for (const json& e : *it) {
        json* match = nullptr;
        if (e.is_object() && key == "components" && e.contains("type") && e["type"].is_string())
          match = FindComponentEntry(list, e["type"].get<std::string>(), taken);
        else if (e.is_object() && key == "children" && e.contains("name") && e["name"].is_string())
          for (json& c : list)
            if (c.is_object() && c.contains("name") && c["name"] == e["name"]) {
              // Children are matched by name alone, without a record of earlier matches, so two
              // entries with the same name both change the first such child.
              match = &c;
              break;
            }
        if (!match) {
          list.push_back(e);
          continue;
        }
        // Children merge recursively, down to any depth. Component fields are replaced one level
        // deep: over {"range": 5, "size": [1, 2]}, a patch of {"range": 9} changes only range, but
        // a patch of size replaces the whole array.
        if (key == "children")
          MergeInstance(*match, e);
        else
          for (auto f = e.begin(); f != e.end(); ++f) (*match)[f.key()] = f.value();
      }
      continue;
    }
    // Any other key takes the instance's value whole, so a position is never combined from the
    // two.
    base[key] = it.value();
  }
}

Object* BuildObject(const json& j, Object* parent, BuildContext& ctx, const std::string& where);

// {"template": path, ...}: the template's root object with the entry's own keys laid over it.
Object* BuildInstance(const json& j, Object* parent, BuildContext& ctx, const std::string& where) {
  const json& path = j["template"];
  if (!path.is_string()) {
    ctx.Error(where + ".template", "expected a template path");
    return nullptr;
  }
  const std::string name = path.get<std::string>();
  const std::string here = where + "(template " + name + ")";
  // The depth is 0 outside templates, so eight levels can nest and a ninth is refused. This is
  // what ends a template that includes itself; the objects around the refused entry are still
  // built.
  if (ctx.templateDepth >= kMaxTemplateDepth) {
    ctx.Error(here, "templates nested deeper than " + std::to_string(kMaxTemplateDepth) +
                        " (does a template include itself?)");
    return nullptr;
  }
  const auto file = Resources::FindFile("templates/" + name, {".json"});
  const auto text = file ? Resources::ReadText(*file) : std::nullopt;
  if (!text) {
    ctx.Error(here, "template '" + name + "' not found");
    return nullptr;
  }
  json doc;
  if (!SceneLoader::Parse(*text, "templates/" + name + ".json", doc)) {
    ctx.Error(here, "template '" + name + "' does not parse");
    return nullptr;
  }
  const json* objects = doc.is_object() && doc.contains("objects") ? &doc["objects"] : nullptr;
  if (!objects || !objects->is_array() || objects->empty() || !(*objects)[0].is_object()) {
    ctx.Error(here, "template '" + name + "' has no root object");
    return nullptr;
  }
  // Only the first object of a template file is used, as a copy that the instance may change.
  json merged = (*objects)[0];
  // Read before the merge, since the patch may carry its own name. The fallback is the same
  // default name that BuildObject gives.
  const std::string alias =
      merged.contains("name") && merged["name"].is_string() ? merged["name"].get<std::string>() : "GameObject";
  json patch = j;
  // Left in, this key would reach the merged object and send BuildObject back here for the same
  // template. A "template" key of the template's own root does survive, which is how one template
  // builds on another.
  patch.erase("template");
  MergeInstance(merged, patch);
  ++ctx.templateDepth;
  // Taken up by the next object BuildObject creates, which is this instance's root.
  ctx.nextScopeAlias = alias;
  Object* o = BuildObject(merged, parent, ctx, here);
  --ctx.templateDepth;
  return o;
}

Object* BuildObject(const json& j, Object* parent, BuildContext& ctx, const std::string& where) {
  World& w = World::Current();
  if (!j.is_object()) {
    ctx.Error(where, "expected an object");
    return nullptr;
  }
  if (j.contains("template")) return BuildInstance(j, parent, ctx, where);
  // The name error is held back until the object exists, so that its message can carry the full
  // place.
  bool badName = false;
  Object* o = w.NewObject(jsonval::StringOr(j, "name", std::string("GameObject"),
                                            [&](std::string_view, std::string_view) { badName = true; }),
                          ctx.assets);
  const std::string here = where + "(" + o->name + ")";
  bool scoped = false;
  // Only an instance's root opens a scope. Clearing the alias keeps its children from opening
  // their own, and pushing before the components are read lets their references record it.
  if (ctx.templateDepth > 0 && !ctx.nextScopeAlias.empty()) {
    ctx.scopes.push_back({o, ctx.nextScopeAlias});
    ctx.nextScopeAlias.clear();
    scoped = true;
  }
  if (badName) ctx.Error(here + ".name", "expected a string");
  if (auto it = j.find("tag"); it != j.end()) {
    if (it->is_string()) o->tag = it->get<std::string>();
    else ctx.Error(here + ".tag", "expected a string");
  }
  if (auto it = j.find("layer"); it != j.end()) {
    if (it->is_number()) {
      const auto l = jsonval::Int(*it);
      // An out-of-range layer is reported and not wrapped; the object keeps its default layer 0.
      if (l && *l >= 0 && *l < kLayerCount)
        o->layer = *l;
      else
        ctx.Error(here + ".layer",
                  "layer " + it->dump() + " is out of range [0, " + std::to_string(kLayerCount - 1) + "]");
    } else if (it->is_string()) {
      int l = Layers::NameToLayer(it->get<std::string>());
      if (l < 0) ctx.Error(here + ".layer", "unknown layer '" + it->get<std::string>() + "'");
      else o->layer = l;
    } else
      ctx.Error(here + ".layer", "expected a layer name or number");
  }
  bool active = true;
  if (auto it = j.find("active"); it != j.end()) {
    if (it->is_boolean()) active = it->get<bool>();
    else ctx.Error(here + ".active", "expected true or false");
  }
  w.InitDetached(o, active);
  Transform& t = o->transform();
  float f[4];
  if (auto it = j.find("position"); it != j.end()) {
    if (ReadFloats(*it, f, 3, 3)) t.SetLocalPosition({f[0], f[1], f[2]});
    else ctx.Error(here + ".position", "expected [x, y, z]");
  }
  if (auto it = j.find("rotation"); it != j.end()) {
    // Three or four numbers are read just as for a rotation field in SetValue.
    if (ReadFloats(*it, f, 3, 3)) t.SetLocalRotation(EulerToQuat({f[0], f[1], f[2]}));
    else if (ReadFloats(*it, f, 4, 4)) t.SetLocalRotation(Quaternion(f[3], f[0], f[1], f[2]));
    else ctx.Error(here + ".rotation", "expected Euler degrees [x, y, z] or [x, y, z, w]");
  }
  if (auto it = j.find("scale"); it != j.end()) {
    // A single number scales evenly: 2 means (2, 2, 2).
    if (ReadFloats(*it, f, 3, 3)) t.SetLocalScale({f[0], f[1], f[2]});
    else if (const auto s = jsonval::Float(*it))
      t.SetLocalScale(Vector3(*s));
    else ctx.Error(here + ".scale", "expected [x, y, z]");
  }
  if (parent) w.ParentDetached(o, parent);
  if (auto it = j.find("components"); it != j.end()) {
    if (!it->is_array()) ctx.Error(here + ".components", "expected an array");
    else
      for (std::size_t i = 0; i < it->size(); ++i) {
        const json& cj = (*it)[i];
        std::string cw = here + ".components[" + std::to_string(i) + "]";
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
          ctx.Error(cw, "expected an object with a \"type\"");
          continue;
        }
        const std::string typeName = cj["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        // Registered types that are not components, such as records and enums, are refused here
        // too.
        if (!type || !type->isComponent) {
          ctx.Error(cw, "unknown component type '" + typeName + "'");
          continue;
        }
        std::unique_ptr<Component> c = type->CreateComponent();
        if (!c) {
          ctx.Error(cw, "component type '" + typeName + "' cannot be created");
          continue;
        }
        if (auto en = cj.find("enabled"); en != cj.end()) {
          if (en->is_boolean())
            c->SetEnabled(en->get<bool>());
          else
            ctx.Error(cw + "(" + typeName + ").enabled", "expected true or false");
        }
        // Ownership moves to the object on the next line, but the component stays where it is on
        // the heap, so this pointer and the addresses queued from it remain valid.
        Component* raw = c.get();
        w.AttachComponent(o, std::move(c));
        // Both keys have been dealt with above and are not fields to look up; SetRecord gets a
        // copy without them.
        json fields = cj;
        fields.erase("type");
        fields.erase("enabled");
        SetRecord(type, type->fromComponent(raw), fields, ctx, cw + "(" + typeName + ")");
      }
  }
  // The results are not needed: a child attaches itself to its parent while being built, and one
  // that fails has already been logged.
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) ctx.Error(here + ".children", "expected an array");
    else
      for (std::size_t i = 0; i < it->size(); ++i)
        BuildObject((*it)[i], o, ctx, here + "/children[" + std::to_string(i) + "]");
  }
  // Closed only after the children, so the whole subtree resolves names in this scope. A return
  // between the push and this line would leave the scope open for the objects that follow.
  if (scoped) ctx.scopes.pop_back();
  return o;
}

}  // namespace

bool SceneLoader::Parse(const std::string& text, const std::string& file, json& out) {
  std::string error;
  auto doc = jsonval::Parse(text, &error);
  // On a syntax error out keeps its former value.
  if (!doc) {
    Log::Errorf("{}: syntax error: {}", file, error);
    return false;
  }
  out = std::move(*doc);
  return true;
}

std::vector<Object*> SceneLoader::Build(const json& doc, const std::string& file, bool asAssets) {
  BuildContext ctx;
  ctx.file = file;
  ctx.assets = asAssets;
  const json* objects = nullptr;
  if (doc.is_object()) {
    auto it = doc.find("objects");
    if (it != doc.end() && it->is_array()) objects = &*it;
  }
  if (!objects) {
    ctx.Error("/", "expected {\"objects\": [...]}");
    return {};
  }
  // Roots that could not be built are left out, so positions in the result can differ from those
  // in the file.
  for (std::size_t i = 0; i < objects->size(); ++i)
    if (Object* o = BuildObject((*objects)[i], nullptr, ctx, "objects[" + std::to_string(i) + "]"))
      ctx.roots.push_back(o);
  // Must follow the loop, since FindByPath searches the finished list of roots. References that
  // fail to resolve are logged, and the roots are returned all the same.
  ResolveRefs(ctx);
  return ctx.roots;
}

void SceneLoader::Activate(const std::vector<Object*>& roots) {
  World& w = World::Current();
  // All roots are registered before the first is activated, so code that runs on activation can
  // find the others. Such code may also destroy a later root, hence the check in the second loop.
  for (Object* r : roots) w.AddRoot(r);
  for (Object* r : roots)
    if (r->IsAlive()) w.ActivateTree(r);
}

}  // namespace engine
