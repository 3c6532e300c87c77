#pragma once
// Registers TemplatePool with the TypeRegistry, so scenes can hold pools. Safe to call
// more than once.
namespace valdrek {
void RegisterPoolTypes();
}
