#pragma once
#include <unordered_map>

#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Object;
class Component;

/// Where references into a copied subtree go in the copy.
struct RefRemap {
  std::unordered_map<const Object*, Object*> objects;
  std::unordered_map<const Component*, Component*> components;
};

/// Copies one field value; references to objects and components of the original subtree are remapped.
void CopyFieldValue(void* dst, const void* src, const FieldType& type, const RefRemap& remap);
/// Copies every registered field of a record or component of `type`.
void CopyFields(const TypeInfo* type, void* dst, const void* src, const RefRemap& remap);
/// A detached, inactive copy of `original` and its subtree (no lifecycle has run; not in the world's roots).
Object* CopyTree(const Object* original);

}  // namespace engine
