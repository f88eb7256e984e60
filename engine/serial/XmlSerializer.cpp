/*
 * Converts registered objects to XML text and back through the reflected field list. Save builds a
 * pugixml tree and gives its root to Writer::Record; Load parses and checks the document, then
 * gives its root to Reader::Record. In both structs Record picks the form of each field, Value
 * handles one element and Items a list, and they call one another for nested data. The first fatal
 * message goes into the struct's error string, and the loops stop once that is not empty. The two
 * sides must agree on names, on skipped fields and on the order of the form tests, or written data
 * will not read back.
 */
#include <pugixml.hpp>

#include <sstream>

#include "engine/serial/ValueText.h"
#include "engine/serial/Xml.h"

namespace engine::xml {
namespace {

constexpr int kMaxDepth = 64;  // nested records; deeper input is refused rather than recursed into
constexpr const char* kVectorAxes[] = {"x", "y", "z", "w"};
// Alternative component names that Reader::Value accepts for a Vec4; Writer uses kVectorAxes for
// every vector.
constexpr const char* kColorAxes[] = {"r", "g", "b", "a"};

// Kinds whose value fits in one string, and so may be an attribute or element text. ScalarText and
// ParseScalar need a case for each kind listed here: without one it would be written as empty text
// and refused on reading.
bool IsScalar(FieldKind k) {
  switch (k) {
    case FieldKind::Bool: case FieldKind::Int: case FieldKind::Int64: case FieldKind::Float:
    case FieldKind::Double: case FieldKind::String: case FieldKind::Enum:
      return true;
    default:
      return false;
  }
}

// Both Record methods ask this before they touch a field, so a skipped kind leaves no element
// behind and is not looked for on reading.
bool IsSerialised(FieldKind k) {
  // Curves are scene data (JSON); no XML record holds one.
  return k != FieldKind::ObjectRef && k != FieldKind::ComponentRef && k != FieldKind::Callbacks && k != FieldKind::Curve;
}

// Zero means "not a vector", which lets the Value methods test the kind and get the component
// count in one condition.
int VectorSize(FieldKind k) {
  switch (k) {
    case FieldKind::Vec2: return 2;
    case FieldKind::Vec3: return 3;
    case FieldKind::Vec4: case FieldKind::Quat: return 4;
    default: return 0;
  }
}

// Writer and Reader both take the name from here, so an xmlName override applies in both
// directions.
std::string FieldName(const FieldInfo& f) { return f.attrs.xmlName.empty() ? f.name : f.attrs.xmlName; }

/// The element name of a wrapped list's items when the field names none: the item type's name.
std::string DefaultItemName(const FieldType& t) {
  switch (t.kind) {
    case FieldKind::Bool: return "boolean";
    case FieldKind::Int: return "int";
    case FieldKind::Int64: return "long";
    case FieldKind::Float: return "float";
    case FieldKind::Double: return "double";
    case FieldKind::String: return "string";
    case FieldKind::Vec2: return "Vector2";
    case FieldKind::Vec3: return "Vector3";
    case FieldKind::Vec4: return "Vector4";
    case FieldKind::Quat: return "Quaternion";
    // Nested lists build the name up by recursion: the items of a list of int lists are called
    // ArrayOfint.
    case FieldKind::List: return "ArrayOf" + (t.element ? DefaultItemName(*t.element) : std::string("Item"));
    case FieldKind::Enum: case FieldKind::Record:
      if (const TypeInfo* ti = t.Type()) return ti->shortName;
      return "Item";
    default: return "Item";
  }
}

// `p` must point at storage of exactly the kind `t` describes, since the casts are unchecked.
std::string ScalarText(const FieldType& t, const void* p) {
  switch (t.kind) {
    case FieldKind::Bool: return serial::FormatBool(*static_cast<const bool*>(p));
    case FieldKind::Int: return std::to_string(*static_cast<const std::int32_t*>(p));
    case FieldKind::Int64: return std::to_string(*static_cast<const std::int64_t*>(p));
    case FieldKind::Float: return serial::FormatFloat(*static_cast<const float*>(p));
    case FieldKind::Double: return serial::FormatDouble(*static_cast<const double*>(p));
    case FieldKind::String: return *static_cast<const std::string*>(p);
    case FieldKind::Enum: {
      const std::int64_t v = ReadEnumStorage(p, t.enumSize);
      // An enum whose type is not registered is written as its number; ParseScalar expects a
      // number in the same case, so the value still reads back.
      if (const TypeInfo* ti = t.Type()) return ti->EnumName(v);
      return std::to_string(v);
    }
    default: return {};
  }
}

/// Parses `text` into the scalar at `p`; an error message on failure.
std::string ParseScalar(const FieldType& t, void* p, std::string_view text, const std::string& path) {
  // Builds messages such as "Root/Count: 'abc' is not a 32-bit integer", with the path first so
  // the field can be found.
  auto bad = [&](const char* what) {
    // Quote enough to recognise the value; a corrupt document may hold megabytes in one field.
    constexpr std::size_t kQuoted = 64;
    const std::string shown = text.size() > kQuoted ? std::string(text.substr(0, kQuoted)) + "..." : std::string(text);
    return path + ": '" + shown + "' is not " + what;
  };
  switch (t.kind) {
    case FieldKind::Bool:
      if (auto v = serial::ParseBool(text)) { *static_cast<bool*>(p) = *v; return {}; }
      return bad("a boolean (true or false)");
    case FieldKind::Int:
      if (auto v = serial::ParseInt(text)) {
        // A field may take less than its storage holds (a slot index, a count).
        if (std::string range = t.CheckInteger(*v); !range.empty()) return path + ": " + range;
        *static_cast<std::int32_t*>(p) = *v;
        return {};
      }
      return bad("a 32-bit integer");
    case FieldKind::Int64:
      if (auto v = serial::ParseInt64(text)) {
        // The range is checked before the store, so a refused value leaves the field as it was.
        // Reading on with fieldErrors relies on that.
        if (std::string range = t.CheckInteger(*v); !range.empty()) return path + ": " + range;
        *static_cast<std::int64_t*>(p) = *v;
        return {};
      }
      return bad("a 64-bit integer");
    case FieldKind::Float:
      if (auto v = serial::ParseFloat(text)) { *static_cast<float*>(p) = *v; return {}; }
      return bad("a number");
    case FieldKind::Double:
      if (auto v = serial::ParseDouble(text)) { *static_cast<double*>(p) = *v; return {}; }
      return bad("a number");
    // Any text is a valid string, the empty one included, so this case cannot fail.
    case FieldKind::String:
      *static_cast<std::string*>(p) = std::string(text);
      return {};
    case FieldKind::Enum: {
      const TypeInfo* ti = t.Type();
      std::optional<std::int64_t> v = ti ? ti->ParseEnum(text) : serial::ParseInt64(text);
      // The joined string is a temporary that lives until the end of the full expression, long
      // enough for `bad` to copy it into its result.
      if (!v) return bad(ti ? ("a value of " + ti->name).c_str() : "an enumeration value");
      WriteEnumStorage(p, t.enumSize, *v);
      return {};
    }
    default:
      return path + ": not a plain value";
  }
}

/// Every text and CDATA child joined (the element's own text, not its descendants').
std::string InnerText(pugi::xml_node el) {
  // Text split by a child element comes back as one string: "ab", a child, then "cd" gives "abcd".
  std::string s;
  for (pugi::xml_node c : el.children())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) s += c.value();
  return s;
}

// ---- writing ---------------------------------------------------------------------------------

struct Writer {
  // Once set, it makes Value return at once and ends the loops in Items and Record, so the first
  // message is the one reported.
  std::string error;

  // Fills `el`, which the caller has already created and named; the name is the caller's choice
  // because it differs between a field, a wrapped item and a flat item.
  void Value(pugi::xml_node el, const FieldType& t, const void* p, const std::string& path, int depth) {
    if (!error.empty()) return;
    if (IsScalar(t.kind)) {
      const std::string text = ScalarText(t, p);
      // An empty string gets no text node. Reader::Value sees empty text in the element and sets
      // the string to empty, so the value survives the round trip.
      if (!text.empty()) el.append_child(pugi::node_pcdata).set_value(text.c_str());
    } else if (int n = VectorSize(t.kind)) {
      const float* v = static_cast<const float*>(p);  // GLM vectors and quaternions store x, y, z, w
      for (int i = 0; i < n; ++i)
        el.append_child(kVectorAxes[i]).append_child(pugi::node_pcdata).set_value(serial::FormatFloat(v[i]).c_str());
    } else if (t.kind == FieldKind::Record) {
      const TypeInfo* ti = t.Type();
      if (!ti) { error = path + ": the record type is not registered"; return; }
      // Only a step into a record adds to the depth; Items passes it on unchanged.
      Record(el, *ti, p, path, depth + 1);
    } else if (t.kind == FieldKind::List && t.element) {
      const std::string item = DefaultItemName(*t.element);
      Items(el, t, p, item, path, depth);
    }
  }

  // Appends one child per item straight under `parent`. That serves both list forms: the caller
  // passes a wrapper element or, for a flat list, the record's own element. The index joins the
  // path, as in Root/Items[2].
  void Items(pugi::xml_node parent, const FieldType& list, const void* p, const std::string& itemName,
             const std::string& path, int depth) {
    void* mut = const_cast<void*>(p);  // listAt has no const form; nothing is written through it
    const std::size_t n = list.listSize(p);
    for (std::size_t i = 0; i < n && error.empty(); ++i)
      Value(parent.append_child(itemName.c_str()), *list.element, list.listAt(mut, i),
            path + "[" + std::to_string(i) + "]", depth);
  }

  // Tries the forms in a fixed order: element text, attribute, list, then a child element.
  // Reader::Record uses the same order.
  void Record(pugi::xml_node el, const TypeInfo& type, const void* obj, const std::string& path, int depth) {
    // The root record has depth 0, so a record at depth 64 is still written and one at 65 is
    // refused. This also ends the walk if records nest without end.
    if (depth > kMaxDepth) { error = path + ": records nested too deeply"; return; }
    void* self = const_cast<void*>(obj);  // FieldAddress only computes addresses
    for (const FieldInfo* f : type.Fields()) {
      if (!error.empty()) return;
      if (f->attrs.xmlIgnore || !IsSerialised(f->type.kind)) continue;
      const void* addr = type.FieldAddress(self, *f);
      const std::string name = FieldName(*f);
      const std::string fpath = path + "/" + name;
      const bool scalar = IsScalar(f->type.kind);
      // Text and attribute marks count only for scalars; a vector, record or list carrying one
      // falls through to the element forms.
      if (f->attrs.xmlText && scalar) {
        const std::string text = ScalarText(f->type, addr);
        if (!text.empty()) el.append_child(pugi::node_pcdata).set_value(text.c_str());
      } else if (f->attrs.xmlAttribute && scalar) {
        // Unlike element text, an attribute is written even when its value is empty, so the reader
        // can tell an empty string from an absent attribute.
        el.append_attribute(name.c_str()).set_value(ScalarText(f->type, addr).c_str());
      } else if (f->type.kind == FieldKind::List && f->type.element) {
        if (f->attrs.xmlFlat) {
          Items(el, f->type, addr, name, fpath, depth);
        } else {
          const std::string item = f->attrs.xmlArrayItem.empty() ? DefaultItemName(*f->type.element) : f->attrs.xmlArrayItem;
          // The wrapper is created even for an empty list, and Reader::Record takes a wrapper
          // without items as an empty list. An empty flat list writes nothing at all.
          Items(el.append_child(name.c_str()), f->type, addr, item, fpath, depth);
        }
      } else {
        Value(el.append_child(name.c_str()), f->type, addr, fpath, depth);
      }
    }
  }
};

// ---- reading ---------------------------------------------------------------------------------

struct Reader {
  std::string error;
  // Borrowed from the caller and only appended to, so it must outlive the read and may already
  // hold messages. Null makes every bad value fatal.
  std::vector<std::string>* fieldErrors = nullptr;

  /// A value that did not parse: fatal, or noted and skipped when the caller collects them.
  void Bad(std::string message) {
    // ParseScalar returns an empty message on success, so callers can pass its result here without
    // testing it. Unregistered record types and too deep nesting set `error` directly instead, and
    // so stay fatal even while messages are being collected.
    if (message.empty()) return;
    if (fieldErrors)
      fieldErrors->push_back(std::move(message));
    else
      error = std::move(message);
  }

  // Direct children of that name in document order. They are gathered first because Items needs
  // the count before it can resize the list.
  std::vector<pugi::xml_node> Children(pugi::xml_node parent, const std::string& name) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node c : parent.children(name.c_str())) out.push_back(c);
    return out;
  }

  void Value(pugi::xml_node el, const FieldType& t, void* p, const std::string& path, int depth) {
    if (!error.empty()) return;
    if (IsScalar(t.kind)) {
      Bad(ParseScalar(t, p, InnerText(el), path));
    } else if (int n = VectorSize(t.kind)) {
      float* v = static_cast<float*>(p);
      for (int i = 0; i < n && error.empty(); ++i) {
        // Each axis is looked up on its own, and a missing one keeps its value: an element holding
        // only y changes v[1] and nothing else. The fallback to r, g, b, a is also made per axis.
        pugi::xml_node axis = el.child(kVectorAxes[i]);
        if (!axis && t.kind == FieldKind::Vec4) axis = el.child(kColorAxes[i]);
        if (!axis) continue;
        const std::string text = InnerText(axis);
        // While messages are collected, a bad axis does not stop the next ones from being read;
        // otherwise Bad sets `error` and the loop ends.
        if (auto f = serial::ParseFloat(text)) v[i] = *f;
        else Bad(path + "/" + axis.name() + ": '" + text + "' is not a number");
      }
    } else if (t.kind == FieldKind::Record) {
      const TypeInfo* ti = t.Type();
      if (!ti) { error = path + ": the record type is not registered"; return; }
      Record(el, *ti, p, path, depth + 1);
    } else if (t.kind == FieldKind::List && t.element) {
      // A list that is itself an item takes every child element whatever its name, while a wrapped
      // list field in Record takes only those with its item name.
      std::vector<pugi::xml_node> items;
      for (pugi::xml_node c : el.children())
        if (c.type() == pugi::node_element) items.push_back(c);
      Items(items, t, p, path, depth);
    }
  }

  void Items(const std::vector<pugi::xml_node>& items, const FieldType& list, void* p, const std::string& path, int depth) {
    // The list takes the document's length before any item is parsed, so no items means an empty
    // list, and a fatal error midway leaves the new length in place. The resize has to come before
    // listAt, since it may move the elements.
    list.listResize(p, items.size());
    for (std::size_t i = 0; i < items.size() && error.empty(); ++i)
      Value(items[i], *list.element, list.listAt(p, i), path + "[" + std::to_string(i) + "]", depth);
  }

  // Goes through the type's fields and looks each one up in `el`, not the other way round. Element
  // order therefore does not matter, and names no field asks for are passed over.
  void Record(pugi::xml_node el, const TypeInfo& type, void* self, const std::string& path, int depth) {
    if (depth > kMaxDepth) { error = path + ": records nested too deeply"; return; }
    for (const FieldInfo* f : type.Fields()) {
      if (!error.empty()) return;
      if (f->attrs.xmlIgnore || !IsSerialised(f->type.kind)) continue;
      void* addr = type.FieldAddress(self, *f);
      const std::string name = FieldName(*f);
      const std::string fpath = path + "/" + name;
      const bool scalar = IsScalar(f->type.kind);
      if (f->attrs.xmlText && scalar) {
        bool hasText = false;
        for (pugi::xml_node c : el.children())
          hasText = hasText || c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata;
        // With no text present, a number, boolean or enum keeps its current value rather than
        // failing to parse. A string is set to empty, because that is how Writer leaves an empty
        // one.
        if (hasText || f->type.kind == FieldKind::String) Bad(ParseScalar(f->type, addr, InnerText(el), fpath));
      } else if (f->attrs.xmlAttribute && scalar) {
        // A missing attribute gives a null handle, which tests false, so the field is left alone.
        if (pugi::xml_attribute a = el.attribute(name.c_str())) Bad(ParseScalar(f->type, addr, a.value(), fpath));
      } else if (f->type.kind == FieldKind::List && f->type.element) {
        if (f->attrs.xmlFlat) {
          // Repeated elements: with none present the list keeps what it held.
          std::vector<pugi::xml_node> items = Children(el, name);
          if (!items.empty()) Items(items, f->type, addr, fpath, depth);
        } else if (pugi::xml_node wrapper = el.child(name.c_str())) {
          const std::string item = f->attrs.xmlArrayItem.empty() ? DefaultItemName(*f->type.element) : f->attrs.xmlArrayItem;
          // A wrapper without matching items empties the list, while a missing wrapper leaves the
          // list untouched.
          Items(Children(wrapper, item), f->type, addr, fpath, depth);
        }
      } else if (pugi::xml_node child = el.child(name.c_str())) {
        Value(child, f->type, addr, fpath, depth);
      }
    }
  }
};

// Used for writing and as the expected name on reading, so both calls need the same rootName.
std::string RootName(const TypeInfo& type, const XmlOptions& options) {
  return options.rootName.empty() ? type.shortName : options.rootName;
}

}  // namespace

Result<std::string> Save(const TypeInfo& type, const void* object, const XmlOptions& options) {
  pugi::xml_document doc;
  if (options.declaration) {
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
  }
  const std::string rootName = RootName(type, options);
  pugi::xml_node root = doc.append_child(rootName.c_str());
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  Writer w;
  // The root name starts the path, so messages read like "Root/Items[2]/Name: ...".
  w.Record(root, type, object, rootName, 0);
  if (!w.error.empty()) return Result<std::string>::Fail("XML write: " + w.error);
  std::ostringstream out;
  // The declaration was added above as a node of its own when asked for. Without
  // format_no_declaration pugixml would put in its default one when options.declaration is false.
  unsigned flags = pugi::format_no_declaration | (options.indent ? pugi::format_indent : pugi::format_raw);
  doc.save(out, "  ", flags, pugi::encoding_utf8);
  return Result<std::string>::Ok(out.str());
}

Result<bool> Load(const TypeInfo& type, void* object, std::string_view text, const XmlOptions& options) {
  if (text.empty()) return Result<bool>::Fail("XML read: the document is empty");
  pugi::xml_document doc;
  // parse_doctype keeps a DOCTYPE node so that it can be refused; pugixml never expands
  // entities beyond the five predefined ones and character references.
  const unsigned flags = pugi::parse_default | pugi::parse_doctype;
  // load_buffer parses a private copy, so `text` is not modified and need not outlive the call.
  // The encoding is fixed to UTF-8 instead of being detected.
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
  if (!parsed)
    return Result<bool>::Fail(std::string("XML read: ") + parsed.description() + " at offset " + std::to_string(parsed.offset));
  for (pugi::xml_node c : doc.children())
    if (c.type() == pugi::node_doctype) return Result<bool>::Fail("XML read: DOCTYPE declarations are not accepted");
  // pugixml accepts several elements at the top level, and document_element would just return the
  // first, so they are counted here.
  int elements = 0;
  for (pugi::xml_node c : doc.children()) elements += c.type() == pugi::node_element ? 1 : 0;
  if (elements != 1) return Result<bool>::Fail("XML read: the document must have exactly one root element");
  pugi::xml_node root = doc.document_element();
  const std::string expected = RootName(type, options);
  // Names are compared as written, so a namespace prefix on the root counts as part of its name.
  if (expected != root.name())
    return Result<bool>::Fail("XML read: root element <" + std::string(root.name()) + "> is not <" + expected + ">");
  Reader r;
  r.fieldErrors = options.fieldErrors;
  r.Record(root, type, object, expected, 0);
  if (!r.error.empty()) return Result<bool>::Fail("XML read: " + r.error);
  // Success here can still mean that some values were skipped; a caller who passed fieldErrors
  // must look at what was added to it.
  return Result<bool>::Ok(true);
}

}  // namespace engine::xml
