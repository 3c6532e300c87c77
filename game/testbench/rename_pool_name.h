#pragma once
// RenamePoolName: an editor aid that names a pool's object after the pool's template.
#include <string>

#include "engine/core/component.h"
#include "game/testbench/bench_fault.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class RenamePoolName : public Component {
 public:
  // Designer button: the object becomes `pools` followed directly by the template's name.
  void renameObject();

  static void Reflect(TypeBuilder<RenamePoolName>& t);

 private:
  std::string pools = "Pool_ ";  // the trailing blank is part of the prefix
  BenchFault fault_;
};

}  // namespace valdrek
