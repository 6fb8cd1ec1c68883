# Writes the package's copyright file: the game's own notice (HEADER), then
# each font's Debian notice as the asset tree keeps it beside the font.
#   cmake -DHEADER=... -DASSET_DIR=... -DOUTPUT=... -P MakeCopyright.cmake
file(READ "${HEADER}" text)
foreach(font "UVN Da Lat.ttf" "arial.ttf")
  file(READ "${ASSET_DIR}/fonts/${font}.copyright" notice)
  string(APPEND text "\n==== fonts/${font} ====\n\n${notice}")
endforeach()
file(WRITE "${OUTPUT}" "${text}")
