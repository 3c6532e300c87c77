#pragma once
// Registers the names of KeyCode, so content may name keys ("Space") as well as number
// them (32), and of CursorMode. Safe to call more than once.
namespace valdrek {
void RegisterInputTypes();
}
