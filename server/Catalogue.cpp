/*
 * Builds the fixed list of apps and turns it into a JSON reply. brindlefox() fills a Catalogue
 * through a helper that derives the longer fields, and listReply() streams the entries through a
 * RapidJSON writer into memory. The writer tracks the nesting, so keys, values and closing calls
 * must come in strict order.
 */
#include "server/Catalogue.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

namespace lumo {

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// The id "MoonRocket" gives the package com.brindlefox.MoonRocket, which also ends the store
// address. The icon argument has no extension, and must keep to lower-case letters, digits and
// underscores for IconFolder to accept the file name.
CatalogueApp brindlefoxApp(const char* name, const char* id, const char* icon) {
    std::string packageId = std::string("com.brindlefox.") + id;
    return {name, "https://brindlefox.example/apps/" + packageId, packageId,
            std::string(icon) + ".png"};
}

void writeMember(JsonWriter& out, const char* name, const std::string& value) {
    out.Key(name);
    out.String(value.c_str(), rapidjson::SizeType(value.size()));
}

void writeApp(JsonWriter& out, const CatalogueApp& app, const std::string& iconBaseUrl) {
    out.StartObject();
    writeMember(out, "app_name", app.name);
    writeMember(out, "app_url", app.storeUrl);
    writeMember(out, "app_image", iconBaseUrl + "/" + app.iconFile);
    writeMember(out, "app_bag", app.packageId);
    out.EndObject();
}

}  // namespace

Catalogue Catalogue::brindlefox() {
    return Catalogue({
        brindlefoxApp("Puddle Jump Pets", "PuddleJumpPets", "puddle_jump_pets"),
        brindlefoxApp("Cupcake Castle", "CupcakeCastle", "cupcake_castle"),
        brindlefoxApp("Vanity Glow Parlor", "VanityGlowParlor", "vanity_glow_parlor"),
        brindlefoxApp("Starlight Pony", "StarlightPony", "starlight_pony"),
        brindlefoxApp("Tiny Tooth Dentist", "TinyToothDentist", "tiny_tooth_dentist"),
        brindlefoxApp("Rainbow Garden", "RainbowGarden", "rainbow_garden"),
        brindlefoxApp("Ocean Bubble Friends", "OceanBubbleFriends", "ocean_bubble_friends"),
        brindlefoxApp("Snowflake Rink", "SnowflakeRink", "snowflake_rink"),
        brindlefoxApp("Moon Rocket", "MoonRocket", "moon_rocket"),
        brindlefoxApp("Teddy Picnic", "TeddyPicnic", "teddy_picnic"),
    });
}

std::string Catalogue::listReply(const std::string& iconBaseUrl, size_t limit) const {
    rapidjson::StringBuffer buffer;
    JsonWriter out(buffer);
    out.StartObject();
    out.Key("code");
    out.Int(0);
    writeMember(out, "msg", "ok");
    out.Key("data");
    out.StartObject();
    out.Key("apps");
    out.StartArray();
    // A limit above the list's size is cut to it: for the ten apps of brindlefox(), 50 gives all
    // ten, 3 the first three and 0 an empty array.
    size_t count = std::min(limit, apps_.size());
    for (size_t i = 0; i < count; ++i) writeApp(out, apps_[i], iconBaseUrl);
    out.EndArray();
    out.EndObject();
    out.EndObject();
    return buffer.GetString();
}

}  // namespace lumo
