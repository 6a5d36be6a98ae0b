#pragma once
// Builds the runtime resource tree from the asset sources: plans one job per manifest file,
// skips files whose recipe hash is unchanged and whose output exists, runs the rest on a
// few threads, then redraws the contact sheets of the folders that changed.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ArtLibrary.h"
#include "Manifest.h"
#include "Phrasebook.h"

struct GeneratorOptions {
    std::string src, out, contact, hashes;
    int jobs = 2;
};

class Generator {
  public:
    explicit Generator(GeneratorOptions opts) : opts_(std::move(opts)) {}
    int run();

  private:
    struct Job {
        std::string name, hash;
        std::function<bool(std::string&)> make;
    };
    bool plan(const ManifestItem& item, std::string& error);
    bool planArt(const ManifestItem& item, std::string& error);
    bool planLayout(const ManifestItem& item, std::string& error);
    bool planParticle(const ManifestItem& item, std::string& error);
    bool planLanguage(const ManifestItem& item, std::string& error);
    bool planSound(const ManifestItem& item, std::string& error);
    bool planFont(const ManifestItem& item, std::string& error);
    bool planSubset(const ManifestItem& item, std::string& error);
    bool planFallbackList(const ManifestItem& item, std::string& error);
    bool planText(const ManifestItem& item, const std::string& text, std::string& error);
    void runJobs(std::vector<Job*>& todo, std::vector<std::string>& errors);
    void writeContactSheets(const std::set<std::string>& changedFolders);
    void writePreviews();
    void pruneStale();
    void loadHashes();
    void saveHashes() const;
    std::string outPath(const std::string& name) const;

    GeneratorOptions opts_;
    Manifest manifest_;
    ArtLibrary art_;
    Phrasebook words_;
    std::set<std::string> known_;
    std::vector<Job> jobs_;
    std::vector<std::string> wordPictures_;  // art whose pictures carry words
    std::string fallbacks_;                  // the subset fonts planned so far, one line each
    std::map<std::string, std::string> hashes_;
};
