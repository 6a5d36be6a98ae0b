/*
 * Builds the game's resource tree from a manifest, redoing only what changed. Planning turns each
 * manifest item into a job: an output name, a hash of what determines its content, and a closure
 * that makes the file. The run then drops stale files, picks the jobs whose hash or output file
 * does not match, and works through them on several threads. Contact sheets and screen previews
 * are drawn after the jobs because they read the finished files, and the hashes are saved last for
 * the next run to compare with.
 */
#include "Generator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "ArtRecipe.h"
#include "ContactSheet.h"
#include "FontBaker.h"
#include "FontSubsetter.h"
#include "LayoutCompiler.h"
#include "LayoutPreview.h"
#include "Mp3Encoder.h"
#include "Rasterizer.h"
#include "SoundSynth.h"
#include "TextWriters.h"

namespace fs = std::filesystem;

namespace {

// Bump when a generator change must redo every file.
const char* kVersion = "vg-assets-6";
// Raised when the font subsetter keeps other glyphs than before, so cut fonts are cut again.
const char* kSubsetRules = "sara-am";

// Xors in each byte and multiplies, wrapping at 64 bits. The result is 16 hex digits with no
// spaces, which the hash file's format relies on; it detects changes and is not meant to be
// cryptographic.
std::string fnv(const std::string& text) {
    unsigned long long h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", h);
    return buf;
}

// A file that cannot be opened reads as empty text, so it is up to the caller or the parser to
// notice.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

std::string param(const ManifestItem& item, const std::string& key, const std::string& def) {
    auto it = item.params.find(key);
    return it == item.params.end() ? def : it->second;
}

bool isPicture(const std::string& name) {
    return name.size() > 4 &&
           (name.substr(name.size() - 4) == ".png" || name.substr(name.size() - 4) == ".jpg");
}

}  // namespace

std::string Generator::outPath(const std::string& name) const {
    return opts_.out + "/" + name;
}

bool Generator::planArt(const ManifestItem& item, std::string& error) {
    // Shared so that the drawing outlives this call: the closure runs later, on a worker thread.
    auto job = std::make_shared<SvgJob>();
    if (!ArtRecipe(art_, &words_).build(item, *job, error)) return false;
    std::string path = outPath(item.name);
    // Remembered for the sheet of pictures with words, even when this picture turns out not to
    // need redrawing.
    if (job->svg.find("<text ") != std::string::npos) wordPictures_.push_back(item.name);
    jobs_.push_back(
        {item.name, fnv(job->svg + std::to_string(job->width) + kVersion),
         [job, path](std::string& err) { return Rasterizer::render(*job, path, err); }});
    return true;
}

bool Generator::planText(const ManifestItem& item, const std::string& text, std::string&) {
    std::string path = outPath(item.name);
    // No version in this hash: the text is the whole output, so a generator change that matters
    // already changes it.
    jobs_.push_back({item.name, fnv(text), [text, path](std::string& err) {
                         if (writeFile(path, text)) return true;
                         err = path + ": cannot write";
                         return false;
                     }});
    return true;
}

bool Generator::planLayout(const ManifestItem& item, std::string& error) {
    // Drops a four-character extension to get the layout's source name: "2.csb" gives "2".
    std::string out, src = item.name.substr(0, item.name.size() - 4);
    // The compiler is given the set of output names, which run() completes before any planning
    // starts.
    LayoutCompiler compiler(opts_.src + "/layouts", known_);
    return compiler.compile(src, out, error) && planText(item, out, error);
}

bool Generator::planParticle(const ManifestItem& item, std::string& error) {
    // Without src= the source takes the output's own name, less folder and extension.
    std::string src = param(item, "src", fs::path(item.name).stem().string()), out;
    std::string json = readFile(opts_.src + "/particles/" + src + ".json");
    return TextWriters::particle(json, out, error) && planText(item, out, error);
}

bool Generator::planLanguage(const ManifestItem& item, std::string& error) {
    std::string out, json = readFile(opts_.src + "/language/texts.json");
    return TextWriters::language(json, param(item, "lang", ""), out, error) &&
           planText(item, out, error);
}

bool Generator::planSound(const ManifestItem& item, std::string&) {
    std::string kind = param(item, "kind", ""), path = outPath(item.name);
    // The samples are made only inside the job, so the hash has just the kind and the version to
    // go by; a change in the synthesizer needs a new version to be heard.
    jobs_.push_back({item.name, fnv(kind + kVersion), [kind, path](std::string& err) {
                         std::vector<float> pcm;
                         // A minute of music at the effects' rate would triple the sounds.
                         int kbps = kind == "music" ? 64 : 96;
                         if (SoundSynth::make(kind, pcm) && Mp3Encoder::write(pcm, path, kbps))
                             return true;
                         err = path + ": cannot make sound " + kind;
                         return false;
                     }});
    return true;
}

bool Generator::planFont(const ManifestItem& item, std::string&) {
    std::string page = param(item, "page", "font.png"), path = outPath(item.name);
    // The value must start with a number, as std::stoi throws otherwise.
    int size = std::stoi(param(item, "size", "40"));
    jobs_.push_back(
        {item.name, fnv(page + std::to_string(size) + kVersion),
         [page, size, path](std::string& err) { return FontBaker::bake(path, page, size, err); }});
    return true;
}

bool Generator::planSubset(const ManifestItem& item, std::string& error) {
    // Manifest values have no spaces: "Noto_Sans_Thai" names "Noto Sans Thai".
    std::string family = param(item, "family", ""), path = outPath(item.name);
    std::replace(family.begin(), family.end(), '_', ' ');
    if (family.empty()) {
        error = item.name + ": a subset needs family=";
        return false;
    }
    // Each cut font is offered the letters of all the texts, not just those of its own script, so
    // any new text changes the hash and cuts all of them again.
    std::string letters = words_.everyText();
    // Script and direction default to Zyyy, the ISO 15924 code for common characters, and left to
    // right. The line is added during planning, so it is there even when the font itself is up to
    // date.
    fallbacks_ +=
        item.name + " " + param(item, "script", "Zyyy") + " " + param(item, "dir", "ltr") + "\n";
    jobs_.push_back({item.name, fnv(family + letters + kVersion + kSubsetRules),
                     [family, letters, path](std::string& err) {
                         return FontSubsetter::write(family, letters, path, err);
                     }});
    return true;
}

// The fonts a label falls back to, in the order of their lines: "<file> <script> <ltr|rtl>".
bool Generator::planFallbackList(const ManifestItem& item, std::string& error) {
    // The list is taken as it stands now, so this item must come after the subset lines in the
    // manifest; a later font would be left out.
    return planText(item, fallbacks_, error);
}

bool Generator::plan(const ManifestItem& item, std::string& error) {
    using Planner = bool (Generator::*)(const ManifestItem&, std::string&);
    // Recipe names map to member functions with one shared signature; a new recipe needs a planner
    // and an entry here.
    static const std::map<std::string, Planner> planners = {
        {"art", &Generator::planArt},           {"layout", &Generator::planLayout},
        {"particle", &Generator::planParticle}, {"language", &Generator::planLanguage},
        {"sound", &Generator::planSound},       {"font", &Generator::planFont},
        {"subset", &Generator::planSubset},     {"fallbacks", &Generator::planFallbackList}};
    auto it = planners.find(item.recipe);
    if (it == planners.end()) {
        error = item.name + ": unknown recipe " + item.recipe;
        return false;
    }
    return (this->*(it->second))(item, error);
}

void Generator::runJobs(std::vector<Job*>& todo, std::vector<std::string>& errors) {
    // Workers draw indices from this counter, so each job is taken once and a slow one does not
    // hold up the others.
    std::atomic<size_t> next{0};
    std::mutex lock;
    auto worker = [&] {
        for (size_t i = next++; i < todo.size(); i = next++) {
            std::string err;
            // Made before the job runs, because the job opens its output file directly.
            fs::create_directories(fs::path(outPath(todo[i]->name)).parent_path());
            bool ok = todo[i]->make(err);
            // Taken only after the slow work is done; it guards the hash map and the error list,
            // which all workers share.
            std::lock_guard<std::mutex> guard(lock);
            if (ok)
                hashes_[todo[i]->name] = todo[i]->hash;
            else
                errors.push_back(err.empty() ? todo[i]->name + ": failed" : err);
        }
    };
    std::vector<std::thread> threads;
    // At least one worker, so a job count of 0 still gets the work done.
    for (int t = 0; t < std::max(1, opts_.jobs); ++t) threads.emplace_back(worker);
    for (auto& th : threads) th.join();
}

void Generator::writeContactSheets(const std::set<std::string>& changedFolders) {
    if (opts_.contact.empty()) return;
    fs::create_directories(opts_.contact);
    std::map<std::string, std::vector<std::string>> byFolder;
    for (const auto& item : manifest_.items()) {
        if (!isPicture(item.name)) continue;
        std::string folder = fs::path(item.name).parent_path().string();
        // One changed picture brings its whole folder onto the sheet, unchanged neighbours
        // included.
        if (changedFolders.count(folder)) byFolder[folder].push_back(item.name);
    }
    for (const auto& [folder, files] : byFolder) {
        std::string base = folder.empty() ? "root" : folder;
        // Folder names become flat file names: "a/b" is written as "a_b".
        for (char& c : base) c = c == '/' ? '_' : c;
        ContactSheet::write(opts_.out, files, opts_.contact + "/" + base);
    }
    // Every picture that carries words, in every language, on one sheet to read them over.
    bool wordsChanged = std::any_of(wordPictures_.begin(), wordPictures_.end(), [&](auto& n) {
        return changedFolders.count(fs::path(n).parent_path().string()) > 0;
    });
    // The sheet is drawn whole, even if only one of its folders changed.
    if (wordsChanged) ContactSheet::write(opts_.out, wordPictures_, opts_.contact + "/words");
}

void Generator::writePreviews() {
    if (opts_.contact.empty()) return;
    std::ifstream in(opts_.src + "/previews.txt");
    std::string line;
    LayoutPreview preview(opts_.out);
    fs::create_directories(opts_.contact + "/screens");
    while (std::getline(in, line)) {
        // A line reads "name:description"; the name becomes the picture's file name and the rest
        // goes to the preview as written.
        size_t colon = line.find(':');
        if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
        preview.render(line.substr(colon + 1),
                       opts_.contact + "/screens/" + line.substr(0, colon) + ".png");
    }
}

// Files made by an earlier manifest but no longer listed leave the tree with their hashes.
void Generator::pruneStale() {
    for (auto it = hashes_.begin(); it != hashes_.end();) {
        // Keys that begin with # are bookkeeping entries, not files, and must survive.
        if (known_.count(it->first) || it->first[0] == '#') {
            ++it;
            continue;
        }
        fs::remove(outPath(it->first));
        // erase returns the next entry; advancing the erased iterator would be undefined.
        it = hashes_.erase(it);
    }
}

void Generator::loadHashes() {
    // With no hash file the map stays empty and everything is rebuilt. Fields are split at
    // whitespace, so output names must not contain any.
    std::ifstream in(opts_.hashes);
    std::string hash, name;
    while (in >> hash >> name) hashes_[name] = hash;
}

void Generator::saveHashes() const {
    std::ofstream out(opts_.hashes);
    for (const auto& [name, hash] : hashes_) out << hash << " " << name << "\n";
}

int Generator::run() {
    std::string error;
    if (!manifest_.load(opts_.src + "/manifest.txt", error) ||
        !art_.load(opts_.src + "/art", error) || !words_.load(opts_.src + "/language", error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    // A pass of its own, since planning a layout needs the complete set of names, including those
    // listed further down.
    for (const auto& item : manifest_.items()) {
        if (!known_.insert(item.name).second) {
            std::fprintf(stderr, "assetgen: %s listed twice (line %d)\n", item.name.c_str(),
                         item.line);
            return 1;
        }
    }
    for (const auto& item : manifest_.items()) {
        // An error here stops the run before any output has been written or removed.
        if (!plan(item, error)) {
            std::fprintf(stderr, "assetgen: manifest line %d: %s\n", item.line, error.c_str());
            return 1;
        }
    }
    loadHashes();
    // Must follow loading: pruning finds old files through their saved hashes.
    pruneStale();
    std::vector<Job*> todo;
    std::set<std::string> changedFolders;
    for (auto& job : jobs_) {
        auto it = hashes_.find(job.name);
        // The file must exist as well, so deleting an output is enough to have it made again.
        if (it != hashes_.end() && it->second == job.hash && fs::exists(outPath(job.name)))
            continue;
        // Points into jobs_, which must not change until the workers are done.
        todo.push_back(&job);
        if (isPicture(job.name)) changedFolders.insert(fs::path(job.name).parent_path().string());
    }
    std::vector<std::string> errors;
    runJobs(todo, errors);
    writeContactSheets(changedFolders);
    // Previews follow the pictures and layouts, and their own list.
    std::string previewHash = fnv(readFile(opts_.src + "/previews.txt"));
    // On a first run the lookup creates an empty entry, which never equals a 16-digit hash, so the
    // previews are drawn.
    if (!todo.empty() || hashes_["#previews"] != previewHash) {
        writePreviews();
        hashes_["#previews"] = previewHash;
    }
    // Saved even when some jobs failed, so the successful ones are not repeated.
    saveHashes();
    for (const auto& e : errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
    std::printf("assetgen: %zu files, %zu rebuilt, %zu failed\n", jobs_.size(), todo.size(),
                errors.size());
    return errors.empty() ? 0 : 1;
}
