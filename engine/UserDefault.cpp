/*
 * Keeps settings in a sorted map that mirrors one JSON object on disk. Getters go through find,
 * which loads the file on first use; setters go through set, which loads, changes the map and
 * rewrites the whole file. The loaded_ flag guards the read, and changing the path or calling
 * reload clears it, so the next access reads again.
 */
#include "engine/UserDefault.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <utility>

#include "engine/AtomicFile.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Value.h"

namespace ge {

void UserDefault::setFilePath(const std::string& path) {
    path_ = path;
    reload();
}

const std::string& UserDefault::getFilePath() const {
    // The default is worked out at the first request and then kept, so the writable folder must be
    // set before that; changing it later does not move the file.
    if (path_.empty()) path_ = FileUtils::getInstance()->getWritablePath() + "settings.json";
    return path_;
}

// Values whose write failed exist only in memory and are lost here.
void UserDefault::reload() {
    loaded_ = false;
    values_.clear();
}

void UserDefault::load() const {
    if (loaded_) return;
    // Set before reading, so a missing or damaged file is not read again, with a new warning, on
    // each get.
    loaded_ = true;
    values_.clear();
    // Whatever a killed write left in the temp file never became the settings.
    discardUnfinishedWrite(getFilePath());
    std::string text;
    const FileRead read = readRegularFile(getFilePath(), kMaxFileBytes, text);
    // Having no file yet is normal on a first start, so it gives no warning.
    if (read == FileRead::Missing) return;
    if (read != FileRead::Read) {
        logWarning(std::string("settings file ") + describe(read) +
                   ", using defaults: " + getFilePath());
        return;
    }
    rapidjson::Document doc;
    // Iterative: a hand-edited or damaged file nested very deep must not exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        logWarning("settings file unreadable, using defaults: " + getFilePath());
        return;
    }
    // Nulls, arrays and nested objects match no branch and are dropped, so the next set rewrites
    // the file without them.
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        const rapidjson::Value& v = it->value;
        std::string key(it->name.GetString(), it->name.GetStringLength());
        // IsInt must come before IsNumber, which is true for integers too. 3 is stored as INT; 3.5
        // and 3000000000, which does not fit an int, become FLOAT.
        if (v.IsBool())
            values_[key] = {Stored::Kind::BOOL, v.GetBool() ? 1.0 : 0.0, {}};
        else if (v.IsInt())
            values_[key] = {Stored::Kind::INT, double(v.GetInt()), {}};
        else if (v.IsNumber())
            values_[key] = {Stored::Kind::FLOAT, v.GetDouble(), {}};
        else if (v.IsString())
            values_[key] = {Stored::Kind::STRING, 0.0, v.GetString()};
    }
}

// The pointer leads into values_, so it must not be kept across a reload.
const UserDefault::Stored* UserDefault::find(const std::string& key) const {
    load();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Stored* v = find(key);
    if (!v) return defaultValue;
    // Only the exact text "true" counts; a stored string "1" reads as false.
    if (v->kind == Stored::Kind::STRING) return v->text == "true";
    return v->number != 0.0;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Stored* v = find(key);
    if (!v || v->kind == Stored::Kind::STRING) return defaultValue;
    // Value limits the range and drops the fraction: 3000000000 reads as 2147483647 and 2.7 as 2.
    return Value(v->number).asInt();
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    const Stored* v = find(key);
    if (!v || v->kind == Stored::Kind::STRING) return defaultValue;
    return float(v->number);
}

std::string UserDefault::getStringForKey(const std::string& key,
                                         const std::string& defaultValue) const {
    const Stored* v = find(key);
    // Numbers and bools are not turned into text; they give the default.
    return v && v->kind == Stored::Kind::STRING ? v->text : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, {Stored::Kind::BOOL, value ? 1.0 : 0.0, {}});
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, {Stored::Kind::INT, double(value), {}});
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    set(key, {Stored::Kind::FLOAT, double(value), {}});
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, {Stored::Kind::STRING, 0.0, value});
}

void UserDefault::set(const std::string& key, const Stored& value) {
    // The whole map is written back, so without loading first the other keys in the file would be
    // lost.
    load();
    values_[key] = value;
    flush();
}

std::string UserDefault::serialize() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& entry : values_) {
        writer.Key(entry.first.c_str(), rapidjson::SizeType(entry.first.size()));
        const Stored& v = entry.second;
        switch (v.kind) {
            case Stored::Kind::BOOL:
                writer.Bool(v.number != 0.0);
                break;
            case Stored::Kind::INT:
                // A double holds every 32-bit int exactly, so the cast back loses nothing.
                writer.Int(int(v.number));
                break;
            case Stored::Kind::FLOAT:
                writer.Double(v.number);
                break;
            case Stored::Kind::STRING:
                writer.String(v.text.c_str(), rapidjson::SizeType(v.text.size()));
                break;
        }
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void UserDefault::flush() {
    load();
    const std::string text = serialize();
    // A failed write skips the listener but leaves the new value in memory, where the next
    // successful flush writes it.
    if (writeFileAtomically(getFilePath(), text) && writeListener_)
        writeListener_(getFilePath(), text);
}

void UserDefault::setWriteListener(WriteListener listener) {
    writeListener_ = std::move(listener);
}

}  // namespace ge
