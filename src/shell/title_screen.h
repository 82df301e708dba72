#pragma once
// The title window that greets the first start in a directory: on
// sixteen-colour screens the title picture "V.PCX" with two lines under it,
// otherwise (or when the picture cannot be shown) a text title with the
// logo. It waits for a key or a click.

#include <filesystem>
#include <string_view>

namespace velk {

class App;

inline constexpr std::string_view kTitlePictureName = "V.PCX";

// The picture is read from `pictureDirectory`; an empty path shows the text
// title on every screen.
void ShowTitle(App& app, const std::filesystem::path& pictureDirectory);

}  // namespace velk
