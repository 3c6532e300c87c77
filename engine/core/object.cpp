/*
 * Gives each object, copies included, a fresh id from one atomic counter starting at 1 and its own
 * life token, whose release empties Refs.
 */
#include "engine/core/object.h"

#include <atomic>

namespace valdrek {
namespace {
std::atomic<uint64_t> g_next_id{1};
std::shared_ptr<const void> NewLife() {
  return std::make_shared<char>(0);
}
}  // namespace

Object::Object() : id_(g_next_id++), life_(NewLife()) {}
Object::Object(std::string name) : name_(std::move(name)), id_(g_next_id++), life_(NewLife()) {}
Object::Object(const Object& other) : name_(other.name_), id_(g_next_id++), life_(NewLife()) {}
Object::~Object() = default;

}  // namespace valdrek
