#pragma once
// The PNG files of the program's pictures, written by the program itself: a
// screen of at most sixteen colours is a 4-bit palette image, and its rows
// compress best by repeating the row above or the pixel before, which one
// fixed-code deflate block says at a few instructions a byte. A snapshot is
// a third of a batch run's work; a general compressor and the libraries that
// bring it cost the run more than the rest of its drawing.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/framebuffer.h"

namespace velk {

// The zlib stream (RFC 1950) of `bytes`: one final deflate block with the
// fixed codes (RFC 1951) whose matches go back one byte or `rowDistance`
// bytes (the same place in the row above; at most 32768, deflate's window),
// and the Adler-32 checksum.
std::string DeflateRows(std::span<const std::uint8_t> bytes, int rowDistance);

// The CRC-32 of PNG chunks and the Adler-32 of zlib streams.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
// Adler-32 goes on from `adler`, the sum of the bytes before.
std::uint32_t Adler32(std::span<const std::uint8_t> bytes, std::uint32_t adler = 1);

// A whole PNG file of a `width` x `height` image at four bits a pixel with a
// sixteen-entry palette: `pixels` holds one byte a pixel, row by row, of
// which the low four bits are the palette index.
std::string EncodePalettePng4(int width, int height, std::span<const std::uint8_t> pixels,
                              const std::array<Rgb, 16>& palette);

}  // namespace velk
