#pragma once
// MaterialPropertyBlock: per-renderer values that override its materials' values of the
// same name (floats and vectors; colours are kept as vectors).
#include <map>
#include <string>

#include "engine/core/math.h"

namespace valdrek {

class MaterialPropertyBlock {
 public:
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  void SetVector(const std::string& name, Vector4 value) { vectors_[name] = value; }
  void SetColor(const std::string& name, Color c) { vectors_[name] = {c.r, c.g, c.b, c.a}; }
  // Unset names read as 0.
  float GetFloat(const std::string& name) const;
  Vector4 GetVector(const std::string& name) const;
  Color GetColor(const std::string& name) const;
  bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
  bool HasVector(const std::string& name) const { return vectors_.count(name) != 0; }
  bool HasProperty(const std::string& name) const { return HasFloat(name) || HasVector(name); }
  bool isEmpty() const { return floats_.empty() && vectors_.empty(); }
  void Clear();

  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, Vector4>& vectors() const { return vectors_; }
  bool operator==(const MaterialPropertyBlock&) const = default;

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Vector4> vectors_;
};

}  // namespace valdrek
