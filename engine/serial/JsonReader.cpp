/*
 * Fills a registered C++ object from JSON text, led by the type's field table rather than by the
 * members found in the text. Read parses the text and passes the root to Record, which looks up
 * each field by name and gives the match to Value; Value writes scalars itself, calls itself for
 * list elements and goes back to Record for nested records. They share one error string: once it
 * is set, the remaining work is skipped. Fields written before the failure keep their new values.
 */
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "engine/base/AnimationCurveJson.h"
#include "engine/base/JsonValue.h"
#include "engine/serial/Json.h"

namespace engine::json {
namespace {

using nlohmann::json;

// The root record has depth 0 and each nested record adds one, so depth 64 is still read and 65
// fails.
constexpr int kMaxDepth = 64;
// Serves both as member names for the object form and as path suffixes in errors, so a bad second
// element of an array is reported as ".y" too.
constexpr const char* kAxes[] = {"x", "y", "z", "w"};

const char* TypeName(const json& v) { return v.type_name(); }

// State of one read; an empty error means no failure so far.
struct Reader {
  std::string error;

  // Returns void so that callers can report and leave in one statement. A message reads like
  // "player.hp: expected an integer, found string".
  void Wrong(const std::string& path, const char* expected, const json& v) {
    error = path + ": expected " + expected + ", found " + TypeName(v);
  }

  // Precondition: p points to storage of exactly the type that t.kind names, since the casts below
  // are unchecked.
  void Value(const json& v, const FieldType& t, void* p, const std::string& path, int depth) {
    if (!error.empty() || v.is_null()) return;  // null keeps the field's value
    switch (t.kind) {
      case FieldKind::Bool:
        if (!v.is_boolean()) return Wrong(path, "a boolean", v);
        *static_cast<bool*>(p) = v.get<bool>();
        return;
      case FieldKind::Int:
      case FieldKind::Int64: {
        // Goes by how the number is written: 3 passes, while 3.0 is parsed as a floating-point
        // number and refused.
        if (!v.is_number_integer()) return Wrong(path, "an integer", v);
        const auto s = jsonval::Int64(v);
        // Both tests must pass before anything is stored; the narrowing to 32 bits below relies on
        // them.
        if (!s || !t.CheckInteger(*s).empty()) {
          error = path + ": " + v.dump() + " is out of range";
          return;
        }
        if (t.kind == FieldKind::Int64)
          *static_cast<std::int64_t*>(p) = *s;
        else
          *static_cast<std::int32_t*>(p) = static_cast<std::int32_t>(*s);
        return;
      }
      case FieldKind::Float:
        if (!v.is_number()) return Wrong(path, "a number", v);
        // Compared as double, before narrowing: 1e39 exceeds the largest float, about 3.4e38, and
        // is refused instead of being converted.
        if (std::abs(v.get<double>()) > std::numeric_limits<float>::max()) {
          error = path + ": " + v.dump() + " is out of range";
          return;
        }
        *static_cast<float*>(p) = v.get<float>();
        return;
      case FieldKind::Double:
        if (!v.is_number()) return Wrong(path, "a number", v);
        *static_cast<double*>(p) = v.get<double>();
        return;
      case FieldKind::String:
        if (!v.is_string()) return Wrong(path, "a string", v);
        *static_cast<std::string*>(p) = v.get<std::string>();
        return;
      case FieldKind::Enum: {
        if (!v.is_string()) return Wrong(path, "an enumeration name", v);
        const TypeInfo* ti = t.Type();
        // An unregistered enumeration type takes the same error path as an unknown name.
        auto parsed = ti ? ti->ParseEnum(v.get<std::string>()) : std::nullopt;
        if (!parsed) { error = path + ": " + v.dump() + " is not a value of " + (ti ? ti->name : "the enumeration"); return; }
        // Enumerations differ in storage size, so the write is given enumSize to stay within the
        // field.
        WriteEnumStorage(p, t.enumSize, *parsed);
        return;
      }
      case FieldKind::Vec2: case FieldKind::Vec3: case FieldKind::Vec4: case FieldKind::Quat: {
        const int n = t.kind == FieldKind::Vec2 ? 2 : t.kind == FieldKind::Vec3 ? 3 : 4;
        float* f = static_cast<float*>(p);
        // Components that are absent or null keep their value: on (1, 1, 1), {"y": 2} gives (1, 2,
        // 1) and [5] gives (5, 1, 1). Array elements beyond n are ignored.
        for (int i = 0; i < n; ++i) {
          const json* c = nullptr;
          if (v.is_object()) { auto it = v.find(kAxes[i]); if (it != v.end()) c = &*it; }
          else if (v.is_array()) { if (static_cast<std::size_t>(i) < v.size()) c = &v[static_cast<std::size_t>(i)]; }
          else return Wrong(path, "a vector (object or array)", v);
          if (!c || c->is_null()) continue;
          if (!c->is_number()) return Wrong(path + "." + kAxes[i], "a number", *c);
          const auto x = jsonval::Float(*c);
          if (!x) {
            error = path + "." + kAxes[i] + ": " + c->dump() + " is out of range";
            return;
          }
          f[i] = *x;
        }
        return;
      }
      case FieldKind::Record: {
        if (!v.is_object()) return Wrong(path, "an object", v);
        const TypeInfo* ti = t.Type();
        if (!ti) { error = path + ": the record type is not registered"; return; }
        Record(v, *ti, p, path, depth + 1);
        return;
      }
      case FieldKind::List: {
        if (!v.is_array()) return Wrong(path, "an array", v);
        if (!t.element) return;
        // Resized before the loop, so element addresses are taken from the final storage. A null
        // element leaves what the resize put there, and after an error the list keeps its new
        // length.
        t.listResize(p, v.size());
        for (std::size_t i = 0; i < v.size() && error.empty(); ++i)
          Value(v[i], *t.element, t.listAt(p, i), path + "[" + std::to_string(i) + "]", depth);
        return;
      }
      case FieldKind::Curve: {
        std::string why;
        auto curve = CurveFromJson(v, why);
        // CurveFromJson supplies the reason in why; the field is assigned only on success.
        if (!curve) { error = path + ": " + why; return; }
        *static_cast<AnimationCurve*>(p) = std::move(*curve);
        return;
      }
      default:
        return;  // references and callbacks are scene data, not JSON records
    }
  }

  void Record(const json& obj, const TypeInfo& type, void* self, const std::string& path, int depth) {
    if (depth > kMaxDepth) { error = path + ": records nested too deeply"; return; }
    for (const FieldInfo* f : type.Fields()) {
      if (!error.empty()) return;
      auto it = obj.find(f->name);
      if (it == obj.end()) continue;
      // The root has an empty path, so its fields are named "hp" and not ".hp".
      Value(*it, f->type, type.FieldAddress(self, *f), path.empty() ? f->name : path + "." + f->name, depth);
    }
  }
};

}  // namespace

Result<bool> Read(const TypeInfo& type, void* object, std::string_view text) {
  // With exceptions turned off, malformed text yields a discarded value, tested next.
  json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return Result<bool>::Fail("JSON read: the text is not valid JSON");
  if (!doc.is_object()) return Result<bool>::Fail(std::string("JSON read: expected an object, found ") + doc.type_name());
  Reader r;
  r.Record(doc, type, object, "", 0);
  // The object may be partly filled at this point, so a caller that needs all or nothing should
  // read into a fresh one.
  if (!r.error.empty()) return Result<bool>::Fail("JSON read: " + r.error);
  return Result<bool>::Ok(true);
}

}  // namespace engine::json
