#include "platform/png_library.h"

#include <dlfcn.h>

namespace velk {
namespace {

// The run-time library's name first (the package libpng16-16), then the
// development link, which a build from source may be the only one to have.
constexpr const char* kLibraryNames[] = {"libpng16.so.16", "libpng16.so", "libpng.so"};

void* OpenLibrary() {
  std::string reasons;
  for (const char* name : kLibraryNames) {
    if (void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return handle;
    const char* reason = dlerror();
    reasons += std::string(reasons.empty() ? "" : "; ") + (reason != nullptr ? reason : name);
  }
  throw PngLibraryError("the PNG library libpng16 cannot be loaded (" + reasons + ")");
}

template <class Function>
void Find(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (function == nullptr) throw PngLibraryError(std::string("the PNG library libpng16 has no ") + name);
}

PngLibrary Load() {
  // The library stays loaded to the end: the next picture finds it at once.
  void* const handle = OpenLibrary();
  PngLibrary png{};
  Find(handle, "png_create_write_struct", png.CreateWriteStruct);
  Find(handle, "png_create_info_struct", png.CreateInfoStruct);
  Find(handle, "png_destroy_write_struct", png.DestroyWriteStruct);
  Find(handle, "png_set_longjmp_fn", png.SetLongjmpFn);
  Find(handle, "png_longjmp", png.Longjmp);
  Find(handle, "png_get_error_ptr", png.GetErrorPtr);
  Find(handle, "png_get_io_ptr", png.GetIoPtr);
  Find(handle, "png_set_write_fn", png.SetWriteFn);
  Find(handle, "png_set_IHDR", png.SetIhdr);
  Find(handle, "png_set_PLTE", png.SetPlte);
  Find(handle, "png_set_compression_level", png.SetCompressionLevel);
  Find(handle, "png_set_filter", png.SetFilter);
  Find(handle, "png_write_info", png.WriteInfo);
  Find(handle, "png_write_row", png.WriteRow);
  Find(handle, "png_write_end", png.WriteEnd);
  return png;
}

}  // namespace

const PngLibrary& Png() {
  // Set once and never changed: the functions of the one library.
  static const PngLibrary library = Load();
  return library;
}

}  // namespace velk
