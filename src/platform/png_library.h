#pragma once
// The PNG library, opened at run time when the first picture is written. The
// program is not linked with libpng: a run that writes no picture never
// loads it nor the compression library beneath it, and the loader has two
// libraries less to map and relocate at every start.

#include <png.h>

#include <stdexcept>
#include <string>

namespace velk {

// The library or one of its functions cannot be found.
class PngLibraryError : public std::runtime_error {
 public:
  explicit PngLibraryError(const std::string& message) : std::runtime_error(message) {}
};

// The libpng functions a snapshot uses.
struct PngLibrary {
  decltype(&png_create_write_struct) CreateWriteStruct;
  decltype(&png_create_info_struct) CreateInfoStruct;
  decltype(&png_destroy_write_struct) DestroyWriteStruct;
  decltype(&png_set_longjmp_fn) SetLongjmpFn;
  decltype(&png_longjmp) Longjmp;
  decltype(&png_get_error_ptr) GetErrorPtr;
  decltype(&png_get_io_ptr) GetIoPtr;
  decltype(&png_set_write_fn) SetWriteFn;
  decltype(&png_set_IHDR) SetIhdr;
  decltype(&png_set_PLTE) SetPlte;
  decltype(&png_set_compression_level) SetCompressionLevel;
  decltype(&png_set_filter) SetFilter;
  decltype(&png_write_info) WriteInfo;
  decltype(&png_write_row) WriteRow;
  decltype(&png_write_end) WriteEnd;
};

// The library, opened and its functions found on the first call; every
// later call gives the same functions. Throws PngLibraryError when the
// library or one of its functions cannot be found (then a later call tries
// again).
const PngLibrary& Png();

}  // namespace velk
