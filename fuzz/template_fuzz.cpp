// libFuzzer target: a template or asset of the fleet and its weapons from bytes, then a
// session of play with a saved fleet that uses it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/fuzz_inputs.h"

namespace {
std::unique_ptr<valdrek::fuzz::FuzzFolders> g_folders;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_folders = std::make_unique<valdrek::fuzz::FuzzFolders>(VALDREK_CONTENT_DIR);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  valdrek::fuzz::RunTemplateInput(*g_folders, data, size);
  return 0;
}
