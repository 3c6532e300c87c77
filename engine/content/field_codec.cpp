/*
 * Turns JSON into the field types that take more than a line or two to read: colours, large
 * numbers, event bindings and registered records. It also holds the table of enum names that the
 * enum codec looks values up in, so names must be registered before content that uses them is
 * read. A record is walked key by key, each value going to the loader registered for that field.
 * Problems are reported through the ContentReader and not thrown, so it is the reader that knows
 * whether a load failed.
 */
#include "engine/content/field_codec.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace valdrek {

namespace {
// The table is built on the first call, so a Register that runs from another file's static
// initialiser finds it ready whatever the initialisation order.
std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>>& EnumTable() {
  static std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>> table;
  return table;
}
}  // namespace

// A second call for the same type replaces its list; names are not merged.
void EnumNames::Register(std::type_index type, std::vector<std::pair<std::string, int>> names) {
  EnumTable()[type] = std::move(names);
}

// An unregistered type and an unknown name both give nullopt, so the caller cannot tell them
// apart. Matching is exact, case included, and the first of two equal names wins.
std::optional<int> EnumNames::Find(std::type_index type, const std::string& name) {
  auto it = EnumTable().find(type);
  if (it == EnumTable().end()) return std::nullopt;
  for (const auto& [n, v] : it->second)
    if (n == name) return v;
  return std::nullopt;
}

namespace codec_detail {

// The size check comes before any write, so at most max_count floats reach out. A bad element
// stops the read with the earlier ones already stored: [1, "x", 3] leaves out[0] = 1.
bool ReadFloats(const nlohmann::json& j, float* out, size_t min_count, size_t max_count,
                ContentReader& r) {
  if (!j.is_array() || j.size() < min_count || j.size() > max_count) {
    r.Error(min_count == max_count ? "expected a list of " + std::to_string(min_count) + " numbers"
                                   : "expected a list of " + std::to_string(min_count) + " to " +
                                         std::to_string(max_count) + " numbers");
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) {
      r.Error("expected a list of numbers");
      return false;
    }
    if (!FitsFloat(j[i])) {
      r.Error("number out of range");
      return false;
    }
    out[i] = j[i].get<float>();
  }
  return true;
}

void LoadRecord(const std::type_info& type, void* record, const nlohmann::json& j,
                ContentReader& r) {
  const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(type));
  if (info == nullptr) return r.Error("record type is not registered");
  if (!j.is_object()) return r.Error("expected an object with the fields of " + info->name);
  // Only keys present in the JSON are touched; the other fields keep the value the record came in
  // with. A bad key is reported and the loop goes on, so one pass can record several errors.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldInfo* f = info->FindField(it.key());
    r.Push(it.key());
    if (f == nullptr) {
      r.Error("unknown field of " + info->name);
    } else {
      f->load(record, it.value(), r);
    }
    r.Pop();
  }
}

// There is no reader to report to here, so a record of an unregistered type is left as it is.
void RemapRecord(const std::type_info& type, void* record, const RefRemapper& m) {
  const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(type));
  if (info == nullptr) return;
  for (const FieldInfo& f : info->fields)
    if (f.remap) f.remap(record, m);
}

}  // namespace codec_detail

void FieldCodec<Color>::Load(Color& out, const nlohmann::json& j, ContentReader& r) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    // Alpha starts at 255, which makes the six-digit form opaque: "#ff8000" reads as 255, 128, 0,
    // 255 and becomes about 1, 0.5, 0, 1. The length test picks the form, since sscanf would match
    // the six-digit pattern on "#rrggbbaa" and ignore the rest.
    unsigned v[4] = {0, 0, 0, 255};
    const bool ok =
        (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &v[0], &v[1], &v[2]) == 3) ||
        (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &v[0], &v[1], &v[2], &v[3]) == 4);
    if (!ok) return r.Error("expected a colour like \"#rrggbb\"");
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return;
  }
  float f[4] = {1, 1, 1, 1};
  if (codec_detail::ReadFloats(j, f, 3, 4, r))
    out = {f[0], f[1], f[2], j.size() == 4 ? f[3] : 1.0f};
}

void FieldCodec<LargeNumber>::Load(LargeNumber& out, const nlohmann::json& j, ContentReader& r) {
  if (j.is_number()) {
    out = LargeNumber(j.get<double>());
  } else if (j.is_string()) {
    const std::string s = j.get<std::string>();
    // "m e x" text: split at 'e' so exponents beyond a double still read.
    const auto e = s.find_first_of("eE");
    const std::string mantissa = s.substr(0, e);
    const std::string exponent = e == std::string::npos ? std::string() : s.substr(e + 1);
    // std::stod and std::stoll skip leading blanks, so a part that starts with one is refused
    // here. "4.2e20" splits into 4.2 and 20; "e5" and "4e" fail because one part is empty.
    bool ok = !mantissa.empty() && !std::isspace(static_cast<unsigned char>(mantissa[0])) &&
              (e == std::string::npos ||
               (!exponent.empty() && !std::isspace(static_cast<unsigned char>(exponent[0]))));
    double m = 0;
    int64_t x = 0;
    // Both conversions throw on text without a number and on overflow, such as an exponent of
    // thirty digits; the catch turns either into the ordinary error line.
    try {
      size_t used = 0;
      if (ok) m = std::stod(mantissa, &used);
      // Trailing text ("4.2x") and the non-numbers stod also reads ("inf") are not amounts.
      ok = ok && used == mantissa.size() && std::isfinite(m);
      if (ok && e != std::string::npos) {
        x = std::stoll(exponent, &used);
        ok = used == exponent.size();
      }
    } catch (...) {
      ok = false;
    }
    if (!ok) return r.Error("expected a number such as \"4.2e20\"");
    out = LargeNumber::FromParts(m, x);
  } else if (j.is_object() && j.contains("mantissa") && j.contains("exponent") &&
             j["mantissa"].is_number() && j["exponent"].is_number_integer()) {
    out = LargeNumber::FromParts(j["mantissa"].get<double>(), j["exponent"].get<int64_t>());
  } else {
    r.Error("expected a number");
  }
}

void FieldCodec<BoundEvent>::Load(BoundEvent& out, const nlohmann::json& j, ContentReader& r) {
  if (!j.is_array()) return r.Error("expected a list of bindings");
  // The list in the content replaces the bindings already there; it does not add to them.
  out.bindings().clear();
  // A bad entry is reported and skipped while the rest are still read. Each early continue needs
  // its own Pop, or the places named in later errors would carry a stale index.
  for (size_t i = 0; i < j.size(); ++i) {
    r.Push("[" + std::to_string(i) + "]");
    const auto& b = j[i];
    if (!b.is_object() || !b.contains("target") || !b["target"].is_string() ||
        !b.contains("method") || !b["method"].is_string()) {
      r.Error("expected {\"target\": path, \"method\": name}");
      r.Pop();
      continue;
    }
    const std::string method = b["method"].get<std::string>();
    GameObject* go = r.ResolveObject(b["target"].get<std::string>());
    // By the reader's contract the error is already recorded when null comes back, so none is
    // added.
    if (go == nullptr) {
      r.Pop();
      continue;
    }
    // The target is the first component of the object whose type has the method (or the
    // component of the named type).
    Object* target = nullptr;
    std::string want;
    if (b.contains("type")) {
      if (!b["type"].is_string()) {
        r.Error("\"type\" must be a component type name");
        r.Pop();
        continue;
      }
      want = b["type"].get<std::string>();
    }
    // Component order matters: if two components have the method and no "type" is given, the
    // earlier one is bound.
    for (const auto& c : go->components()) {
      const TypeInfo* t = TypeRegistry::Get().Of(*c);
      if (t == nullptr || (!want.empty() && t->name != want)) continue;
      if (t->FindMethod(method) != nullptr) {
        target = c.get();
        break;
      }
    }
    if (target == nullptr) {
      r.Error("no component of '" + b["target"].get<std::string>() + "'" +
              (want.empty() ? "" : " of type " + want) + " has a method " + method);
      r.Pop();
      continue;
    }
    MethodArg arg;
    if (b.contains("arg")) {
      // The JSON kind picks the argument type: 3 is passed as an int and 3.0 as a float. The
      // whole-number test has to precede is_number, which is true for both.
      const auto& a = b["arg"];
      if (a.is_boolean()) {
        arg = a.get<bool>();
      } else if (a.is_number_integer()) {
        if (!codec_detail::FitsInt(a)) {
          r.Error("\"arg\" is too large");
          r.Pop();
          continue;
        }
        arg = a.get<int>();
      } else if (a.is_number()) {
        if (!codec_detail::FitsFloat(a)) {
          r.Error("\"arg\" is too large");
          r.Pop();
          continue;
        }
        arg = a.get<float>();
      } else if (a.is_string()) {
        arg = a.get<std::string>();
      } else {
        r.Error("\"arg\" must be a number, a text, true or false");
        r.Pop();
        continue;
      }
    }
    out.AddBinding(*target, method, arg);
    r.Pop();
  }
}

}  // namespace valdrek
