/*
 * Makes TemplatePool available to content by name, with its prefab and preload fields, a range
 * check on preload and a callable DespawnAll. That method ignores the instance it is given and
 * calls the static function.
 */
#include "engine/pool/register_pool_types.h"

#include "engine/content/registration.h"
#include "engine/pool/template_pool.h"

namespace valdrek {

namespace {
// Inclusive limit: 10000 passes, while 10001 and -1 produce the error message.
constexpr int kMaxPreloadFromContent = 10000;
}

void RegisterPoolTypes() {
  static const bool done = [] {
    RegisterComponent<TemplatePool>("TemplatePool")
        .Field("prefab", &TemplatePool::prefab)
        .Field("preload", &TemplatePool::preload)
        // Each preloaded copy is a whole hierarchy made at wake.
        .Validate([](const TemplatePool& p) {
          return p.preload < 0 || p.preload > kMaxPreloadFromContent
                     ? "preload must be 0 to " + std::to_string(kMaxPreloadFromContent)
                     : std::string();
        })
        .Method("DespawnAll", std::function<void(TemplatePool&)>(
                                  [](TemplatePool&) { TemplatePool::DespawnAll(); }));
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
