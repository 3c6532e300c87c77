/*
 * Builds the table of key names and their numeric codes and hands it, with the cursor mode names,
 * to the content registration. The work runs inside the initializer of a function-local static, so
 * later calls find it done and register nothing again.
 */
#include "engine/input/register_input_types.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/content/registration.h"
#include "engine/input/input_state.h"
#include "engine/input/key_code.h"

namespace valdrek {

void RegisterInputTypes() {
  static const bool done = [] {
    auto code = [](KeyCode k) { return static_cast<int>(k); };
    std::vector<std::pair<std::string, int>> names = {
        {"None", code(KeyCode::None)},
        {"Backspace", code(KeyCode::Backspace)},
        {"Tab", code(KeyCode::Tab)},
        {"Return", code(KeyCode::Return)},
        {"Escape", code(KeyCode::Escape)},
        {"Space", code(KeyCode::Space)},
        {"Delete", code(KeyCode::Delete)},
        {"UpArrow", code(KeyCode::UpArrow)},
        {"DownArrow", code(KeyCode::DownArrow)},
        {"RightArrow", code(KeyCode::RightArrow)},
        {"LeftArrow", code(KeyCode::LeftArrow)},
        {"LeftShift", code(KeyCode::LeftShift)},
        {"RightShift", code(KeyCode::RightShift)},
        {"LeftControl", code(KeyCode::LeftControl)},
        {"RightControl", code(KeyCode::RightControl)},
        {"LeftAlt", code(KeyCode::LeftAlt)},
        {"RightAlt", code(KeyCode::RightAlt)},
    };
    // Relies on the digit codes being consecutive in KeyCode: i = 3 pairs "Alpha3" with Alpha0 +
    // 3. The letter and function key loops need the same of their ranges.
    for (int i = 0; i < 10; ++i)
      names.emplace_back("Alpha" + std::to_string(i), code(KeyCode::Alpha0) + i);
    for (int i = 0; i < 26; ++i)
      names.emplace_back(std::string(1, static_cast<char>('A' + i)), code(KeyCode::A) + i);
    // Names start at 1 while offsets start at 0, so i = 4 gives "F5" with the code F1 + 4.
    for (int i = 0; i < 12; ++i)
      names.emplace_back("F" + std::to_string(i + 1), code(KeyCode::F1) + i);
    RegisterEnum<KeyCode>(std::move(names));
    // These numbers are written by hand and must follow the declaration order of CursorMode.
    RegisterEnum<CursorMode>({{"Auto", 0}, {"ForceSoftware", 1}});
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
