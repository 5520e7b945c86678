#pragma once
// How the texts of an input are encoded.

#include <cstdint>

// Bytes of the run's code page, or UTF-8, with or without the byte-order
// mark in front.
enum class TextEncoding : uint8_t { CodePage, Utf8, Utf8WithMark };
