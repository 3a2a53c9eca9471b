# A patch of Dear ImGui 1.86, applied by the build to a copy of imgui_draw.cpp in the build tree
# (.deps stays as Debian's source package has it).
#
# Why: Dear ImGui bakes its glyphs in advance, and when text asks for a code point the atlas does not
# have, ImFont::FindGlyph quietly answers the fallback glyph. The plugin builds the glyphs that text
# asks for into the atlas between frames ("glyphs on demand"), so it needs to hear of those code
# points. The patch adds a hook, GImFontMissingGlyphHook, that FindGlyph calls with the font and the
# code point whenever it answers the fallback glyph; without a hook set, FindGlyph is as before.
#
#   include(MissingGlyphHook.cmake); imgui_apply_missing_glyph_hook(<source dir> <output file>)
function(imgui_apply_missing_glyph_hook SourceDir Output)
  file(READ "${SourceDir}/imgui_draw.cpp" Source)
  set(Original [=[const ImFontGlyph* ImFont::FindGlyph(ImWchar c) const
{
    if (c >= (size_t)IndexLookup.Size)
        return FallbackGlyph;
    const ImWchar i = IndexLookup.Data[c];
    if (i == (ImWchar)-1)
        return FallbackGlyph;
    return &Glyphs.Data[i];
}]=])
  set(Patched [=[// Patched by the build (Source/ImGui/Patches/MissingGlyphHook.cmake): told of every code point
// that FindGlyph answers with the fallback glyph.
IMGUI_API void (*GImFontMissingGlyphHook)(const ImFont* font, ImWchar c) = NULL;

const ImFontGlyph* ImFont::FindGlyph(ImWchar c) const
{
    if (c >= (size_t)IndexLookup.Size)
    {
        if (GImFontMissingGlyphHook)
            GImFontMissingGlyphHook(this, c);
        return FallbackGlyph;
    }
    const ImWchar i = IndexLookup.Data[c];
    if (i == (ImWchar)-1)
    {
        if (GImFontMissingGlyphHook)
            GImFontMissingGlyphHook(this, c);
        return FallbackGlyph;
    }
    return &Glyphs.Data[i];
}]=])
  string(FIND "${Source}" "${Original}" At)
  if(At EQUAL -1)
    message(FATAL_ERROR "MissingGlyphHook.cmake: ImFont::FindGlyph of ${SourceDir}/imgui_draw.cpp is not the one this patch knows")
  endif()
  string(REPLACE "${Original}" "${Patched}" Source "${Source}")
  # Written only when it changes, so that a new configure does not rebuild the file.
  if(EXISTS "${Output}")
    file(READ "${Output}" Existing)
  endif()
  if(NOT "${Existing}" STREQUAL "${Source}")
    file(WRITE "${Output}" "${Source}")
  endif()
endfunction()
