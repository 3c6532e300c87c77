#pragma once
// Registers the virtual-camera package (VirtualCamera, ImpulseSource, ImpulseListener and
// their records) with the TypeRegistry. Safe to call more than once.
namespace valdrek {
void RegisterVcamTypes();
}
