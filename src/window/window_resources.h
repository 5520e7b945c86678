#pragma once
// The windows' pictures live in a resource file compiled into a static
// library; registering it by hand keeps the linker from dropping it.
void EnsureWindowResources();
