// libFuzzer target: a scene and a level template from bytes, then a few frames.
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
  valdrek::fuzz::RunContentInput(*g_folders, data, size);
  return 0;
}
