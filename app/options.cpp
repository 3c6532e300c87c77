/*
 * Turns the argument list into an Options value or a single error message. Arguments are read from
 * left to right and the first bad one ends the parsing; rules that involve several options are
 * checked after the loop, so their order does not matter. Options not given keep the defaults of
 * the struct, and a repeated one takes its last value.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <string>

namespace valdrek {

namespace {
// Succeeds only if the whole string is a number: "12x" fails because parsing stops at the x, and
// an empty string, a leading space or a plus sign fails too. The output may already be written
// when the result is false ("12x" stores 12), so use it only on success.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}
}  // namespace

// The limits and defaults here are typed by hand; keep them in step with kMaxSeconds, kMaxFrames
// (86400 x 60 = 5184000) and the defaults in Options.
const char* Usage() {
  return "usage: valdrek [--headless] [--seconds N | --frames N] [--scene NAME]\n"
         "               [--data-dir DIR] [--content DIR] [--seed N]\n"
         "               [--window WxH] [--screenshot FILE.png]\n"
         "  --headless     run without a window at the fixed frame time and print a summary\n"
         "  --seconds N    game seconds to run, 0 to 86400 (headless: default 10;\n"
         "                 window: until closed)\n"
         "  --frames N     frames to run, 0 to 5184000 (in the window at the fixed frame time)\n"
         "  --window WxH   size of the window in pixels (default 540x960)\n"
         "  --screenshot F write the last frame drawn in the window as a PNG\n"
         "  --scene NAME   start in this scene of the build list (default: the start scene)\n"
         "  --data-dir DIR folder of the save file and preferences (or VALDREK_DATA_DIR)\n"
         "  --content DIR  content folder (default: the installed content)\n"
         "  --seed N       seed of the engine's random generator (default 1)\n";
}

// Help is only a flag here: parsing goes on, so a bad argument after it is still an error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument, whatever it looks like, and moves i onto it so the loop does not
    // read it again as an option. The pointer refers into args; null means the list has ended and
    // the error is set.
    auto value = [&](const char* name) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--seconds") {
      const std::string* v = value("--seconds");
      double s = 0;
      if (v == nullptr) return std::nullopt;
      // The finite check is needed because from_chars reads "inf" and "nan" as valid doubles.
      if (!ParseNumber(*v, s) || !std::isfinite(s) || s < 0) {
        error = "--seconds needs a number of seconds, not '" + *v + "'";
        return std::nullopt;
      }
      if (s > kMaxSeconds) {
        // The cast to long makes the message say 86400 rather than 86400.000000.
        error = "--seconds must be at most " + std::to_string(static_cast<long>(kMaxSeconds)) +
                ", not '" + *v + "'";
        return std::nullopt;
      }
      o.seconds = s;
    } else if (a == "--frames") {
      const std::string* v = value("--frames");
      long f = 0;
      if (v == nullptr) return std::nullopt;
      // Digits only: a count beyond a long is still a whole number, only too large.
      if (v->empty() || v->find_first_not_of("0123456789") != std::string::npos) {
        error = "--frames needs a whole number, not '" + *v + "'";
        return std::nullopt;
      }
      // The text is known to be all digits here, so ParseNumber can fail only when the count
      // overflows a long; that gets the same message as a count over the limit.
      if (!ParseNumber(*v, f) || f > kMaxFrames) {
        error = "--frames must be at most " + std::to_string(kMaxFrames) + ", not '" + *v + "'";
        return std::nullopt;
      }
      o.frames = f;
    } else if (a == "--scene") {
      const std::string* v = value("--scene");
      if (v == nullptr) return std::nullopt;
      o.scene = *v;
    } else if (a == "--data-dir") {
      const std::string* v = value("--data-dir");
      if (v == nullptr) return std::nullopt;
      o.data_dir = *v;
    } else if (a == "--content") {
      const std::string* v = value("--content");
      if (v == nullptr) return std::nullopt;
      o.content_dir = *v;
    } else if (a == "--seed") {
      const std::string* v = value("--seed");
      if (v == nullptr) return std::nullopt;
      // The seed is unsigned, so "-1" is refused, as is a number too large for it.
      if (!ParseNumber(*v, o.seed)) {
        error = "--seed needs a whole number, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (a == "--window") {
      const std::string* v = value("--window");
      if (v == nullptr) return std::nullopt;
      // Splits at the first x: "540x960" gives "540" and "960", while "540x960x2" leaves "960x2",
      // which is not a number. The missing x must be tested first, because npos + 1 wraps to 0.
      // Each side must lie between 16 and 16384.
      const size_t x = v->find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) ||
          !ParseNumber(v->substr(x + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384) {
        error = "--window needs a size such as 540x960, not '" + *v + "'";
        return std::nullopt;
      }
      o.window_width = w;
      o.window_height = h;
    } else if (a == "--screenshot") {
      const std::string* v = value("--screenshot");
      if (v == nullptr) return std::nullopt;
      o.screenshot = *v;
    } else {
      error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
  }
  // Both set the length of the run, so neither could win without ignoring the other.
  if (o.seconds && o.frames) {
    error = "--seconds and --frames exclude each other";
    return std::nullopt;
  }
  // The picture is of the last frame drawn, so the run needs a set end.
  if (!o.screenshot.empty() && (o.headless || (!o.frames && !o.seconds))) {
    error = "--screenshot needs the window and --frames or --seconds";
    return std::nullopt;
  }
  return o;
}

}  // namespace valdrek
