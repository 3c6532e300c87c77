#pragma once
// Registers the test benches and developer aids for content.
namespace valdrek {
void RegisterTestbenchTypes();
}
