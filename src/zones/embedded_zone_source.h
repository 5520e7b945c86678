#pragma once
// cctz reads zone files through a replaceable source factory. This one
// serves the zone files carried in the program and nothing else: a name
// outside the catalogue loads no zone, and the host's zoneinfo folder is
// never opened, on Linux or Windows.

// Points cctz at the carried zone files. Call before loading any zone; safe
// to call from several threads and more than once.
void ServeEmbeddedZones();
