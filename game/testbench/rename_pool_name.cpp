/*
 * Renames the object that carries a TemplatePool after the pool's template, and reports instead
 * when the pool or its template is absent.
 */
#include "game/testbench/rename_pool_name.h"

#include "engine/content/registration.h"
#include "engine/core/game_object.h"
#include "engine/pool/template_pool.h"

namespace valdrek {

void RenamePoolName::renameObject() {
  const auto* pool = GetComponent<TemplatePool>();
  if (pool == nullptr)
    return (void)fault_.Report(*this, "RenamePoolName",
                               "no TemplatePool on the object; not renamed");
  if (!pool->prefab)
    return (void)fault_.Report(*this, "RenamePoolName", "the pool has no template; not renamed");
  // Built from the template's name, not the object's current one, so repeated presses don't pile
  // up prefixes: a template "Rock" gives "Pool_ Rock" each time.
  gameObject().set_name(pools + pool->prefab->name());
}

void RenamePoolName::Reflect(TypeBuilder<RenamePoolName>& t) {
  t.Method("renameObject", &RenamePoolName::renameObject);
}

}  // namespace valdrek
