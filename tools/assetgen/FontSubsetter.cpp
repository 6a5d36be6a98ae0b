/*
 * Finds an installed font through fontconfig and uses HarfBuzz to write a smaller copy with just
 * the needed characters. The writing step first resolves the family to a file and face index, then
 * gathers a set of code points, cuts the face and saves the result. Both steps report failure
 * through the return value and a message in error.
 */
#include "FontSubsetter.h"

#include <fontconfig/fontconfig.h>
#include <hb-subset.h>

#include <cstdio>

bool FontSubsetter::locate(const std::string& family, std::string& file, int& index,
                           std::string& error) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* path = nullptr;
    FcChar8* found = nullptr;
    bool ok = match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
              FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch;
    // fontconfig always answers something; only the family asked for will do.
    std::string foundFamily = ok ? reinterpret_cast<const char*>(found) : "";
    // The request may carry fontconfig properties after a colon; only the part before it is
    // compared. Without a colon, substr takes the whole string.
    size_t colon = family.find(':');
    if (ok && foundFamily != family.substr(0, colon)) ok = false;
    if (ok) {
        // Copied before the match is destroyed, because the pattern owns the string that path
        // points to.
        file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    } else {
        error = "font family '" + family + "' is not installed";
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return ok;
}

bool FontSubsetter::write(const std::string& family, const std::string& utf8,
                          const std::string& path, std::string& error) {
    std::string file;
    int index = 0;
    if (!locate(family, file, index, error)) return false;
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
    if (!blob) {
        error = file + ": cannot read";
        return false;
    }
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    // The set belongs to the subset input and is freed with it, so it gets no destroy call of its
    // own.
    hb_set_t* letters = hb_subset_input_unicode_set(input);
    // Printable ASCII, space to tilde, is kept whether or not the texts use it.
    for (hb_codepoint_t c = 0x20; c < 0x7F; ++c) hb_set_add(letters, c);
    // The texts are our own UTF-8; a stray byte only adds one unused code point.
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, utf8.c_str(), static_cast<int>(utf8.size()), 0, -1);
    unsigned count = 0;
    hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    // The buffer is never shaped, so codepoint still holds a Unicode value here; after shaping it
    // would be a glyph index.
    for (unsigned i = 0; i < count; ++i) hb_set_add(letters, infos[i].codepoint);
    hb_buffer_destroy(buffer);
    // The shaper draws Thai and Lao SARA AM as NIKHAHIT and SARA AA: without those two the
    // vowel comes out as a gap.
    const hb_codepoint_t saraAm[][3] = {{0x0E33, 0x0E4D, 0x0E32}, {0x0EB3, 0x0ECD, 0x0EB2}};
    for (const auto& parts : saraAm) {
        // The parts are added only for a script whose SARA AM is really in the texts.
        if (!hb_set_has(letters, parts[0])) continue;
        hb_set_add(letters, parts[1]);
        hb_set_add(letters, parts[2]);
    }
    // Labels are drawn large and anti-aliased: hinting only costs bytes.
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_NO_HINTING);
    hb_face_t* subset = hb_subset_or_fail(face, input);
    bool ok = subset != nullptr;
    if (ok) {
        hb_blob_t* out = hb_face_reference_blob(subset);
        unsigned length = 0;
        const char* data = hb_blob_get_data(out, &length);
        FILE* f = std::fopen(path.c_str(), "wb");
        ok = f && std::fwrite(data, 1, length, f) == length;
        // The file is closed even after a short write, and a failing close counts too, since
        // buffered bytes may reach the disk only then.
        if (f) ok = std::fclose(f) == 0 && ok;
        // Released after the write, because data points into this blob.
        hb_blob_destroy(out);
        hb_face_destroy(subset);
    }
    if (!ok) error = path + ": cannot cut " + family + " down";
    hb_subset_input_destroy(input);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return ok;
}
