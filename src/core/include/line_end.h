#pragma once
// AAF, QCK, CSV and NUM lines end with CR LF on every platform.

// Writes CR LF and returns the position after it.
inline char *WriteLineEnd(char *out)
{
    out[0] = '\r';
    out[1] = '\n';
    return out + 2;
}
