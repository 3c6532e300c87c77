/*
 * Registers the pool component once: the function-local static runs its lambda on the first call
 * only.
 */
#include "engine/pool/register_pool_types.h"

#include "engine/content/registration.h"
#include "engine/pool/template_pool.h"

namespace valdrek {

void RegisterPoolTypes() {
  static const bool done = [] {
    RegisterComponent<TemplatePool>("TemplatePool");
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
