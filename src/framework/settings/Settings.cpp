/*
 * Keeps the settings in a text file of "name = value" lines and in one object for the running
 * game. A single table links the names to the fields, and reading, checking, writing the defaults
 * and replacing a line all go through it. load() passes lines to set(), which checks a value
 * before assigning it; deriveAddresses() then fills gaps from the game server, and makeCurrent()
 * puts the result in force.
 */
#include "framework/settings/Settings.h"

#include <algorithm>

#include "platform/core/PerRun.h"
#include "platform/core/Strings.h"
#include "platform/storage/Files.h"
#include "platform/storage/Secret.h"

namespace {

PerRun<Settings> inForce;

// Selects the check that set() applies. Text is taken as it comes.
enum class Kind { Text, Server, Secret, Switch };

struct Entry {
    std::string_view name;
    // A pointer to a member, so the same table can read the defaults from one Settings and write
    // into another. It requires settings in the table to be strings, switches included.
    std::string Settings::*value;
    // Empty where the entry before it explains both.
    std::string_view comment;
    Kind kind = Kind::Text;
};

// A field without an entry here cannot be set from the file. The order is that of the written
// file. A comment that runs over several lines must bring its own "# " after each line break,
// because only its first line is given one; without it, load() would take the text for a setting.
constexpr Entry entries[] = {
    {"game_server", &Settings::gameServer,
     "The game server, such as http://127.0.0.1:8750. With none, the game runs one of its own.", Kind::Server},
    {"second_game_server", &Settings::secondGameServer,
     "Where signing in is tried when the first server's name cannot be resolved.", Kind::Server},
    {"time_server", &Settings::timeServer,
     "Where the time, updated content and pictures come from, if not from the game server.\n"
     "# The pictures' address ends in /images/.",
     Kind::Server},
    {"content_server", &Settings::contentServer, "", Kind::Server},
    {"images_url", &Settings::imagesUrl, ""},
    {"client_id", &Settings::clientId, "The name by which the game server knows this game."},
    {"signing_secret", &Settings::signingSecret,
     "A separate game server's two secrets, from the files signing-secret and service-token in its data folder.",
     Kind::Secret},
    {"service_token", &Settings::serviceToken, "", Kind::Secret},
    {"bundle_key", &Settings::bundleKey, "The key of the content bundles that are marked as encrypted."},
    {"sign_in_token", &Settings::signInToken,
     "Who you are when you sign in with a social account. Profiles with the same token share the account;\n"
     "# with none, it belongs to this profile alone."},
    {"sign_in_name", &Settings::signInName, ""},
    {"product_name", &Settings::productName, "What the game says it is."},
    {"application_id", &Settings::applicationId, ""},
    {"app_version", &Settings::appVersion, ""},
    {"help_url", &Settings::helpUrl,
     "The pages that the game opens. The help page lies below its address, at \"/.faq/\"."},
    {"store_url", &Settings::storeUrl, ""},
    {"privacy_url", &Settings::privacyUrl, ""},
    {"terms_url", &Settings::termsUrl, ""},
    {"social_page_url", &Settings::socialPageUrl, ""},
    {"social_page_id", &Settings::socialPageId, ""},
    {"support_mail", &Settings::supportMail, "Where feedback is mailed."},
    {"conversion_data", &Settings::conversionData,
     "Where this install came from, such as {\"campaign\":\"spring\",\"media_source\":\"Organic\"}."},
    {"attribution_dev_key", &Settings::attributionDevKey,
     "The keys of the attribution and ad services. The local stand-ins need none."},
    {"attribution_app_id", &Settings::attributionAppId, ""},
    {"ad_app_key", &Settings::adAppKey, ""},
    {"ad_quality_key", &Settings::adQualityKey, ""},
    {"window", &Settings::window,
     "Where the window was left, as x,y,width,height in screen points. The game keeps it up to date."},
    {"dev_panel", &Settings::devPanel,
     "on shows the developer's test panel over the game; F12, Pause or Menu hides and shows it.", Kind::Switch},
};

std::string commentedDefaults() {
    // A fresh object supplies the values, so the file shows the defaults that the struct declares.
    const Settings defaults;
    std::string text = "# Kestrova's settings. Each is shown with its default; remove the # before one to change it.\n";
    for (const Entry& entry : entries) {
        if (!entry.comment.empty()) text += fmt::format("\n# {}\n", entry.comment);
        // There is no space after the #, unlike in the explanations. store() relies on this to
        // tell a commented default from prose.
        text += fmt::format("#{} = {}\n", entry.name, defaults.*entry.value);
    }
    return text;
}

void applyLine(Settings& settings, std::string_view line) {
    // Only a # at the start makes a comment; further along it belongs to the value.
    if (line.empty() || line.starts_with('#')) return;
    // The first equals sign divides the line, so "a = b=c" gives the name "a" and the value "b=c".
    const size_t equals = line.find('=');
    if (equals == line.npos) throw std::invalid_argument("expected \"name = value\"");
    settings.set(strings::trim(line.substr(0, equals)), strings::trim(line.substr(equals + 1)));
}

}  // namespace

const Settings& Settings::current() {
    return *inForce;
}

void Settings::makeCurrent(Settings settings) {
    *inForce = std::move(settings);
}

Settings Settings::load(const std::filesystem::path& file) {
    Settings settings;
    if (!Files::exists(file)) {
        // The file may come to hold secrets. If it cannot be written, the defaults still serve.
        Files::write(file, commentedDefaults(), Files::Access::OwnerOnly);
        return settings;
    }
    const auto text = Files::read(file);
    if (!text) throw std::runtime_error("Cannot read " + file.string());

    int number = 0;
    for (const std::string& line : strings::split(*text, '\n')) {
        // Blank lines and comments count too, so the number in an error matches the one in a text
        // editor.
        ++number;
        try {
            applyLine(settings, strings::trim(line));
        } catch (const std::invalid_argument& fault) {
            // The first bad line ends the load, and the caller gets no partly filled settings.
            throw std::runtime_error(fmt::format("{}:{}: {}", file.string(), number, fault.what()));
        }
    }
    // When a name occurs twice, the later line has overwritten the earlier one.
    return settings;
}

// The checks come before the assignment at the end, so a rejected value leaves the old one in
// place.
void Settings::set(std::string_view name, std::string_view value) {
    const auto entry = std::find_if(std::begin(entries), std::end(entries), [&](auto& e) { return e.name == name; });
    if (entry == std::end(entries)) throw std::invalid_argument(fmt::format("there is no setting \"{}\"", name));

    if (entry->kind == Kind::Server && !value.empty()) {
        while (value.ends_with('/')) value.remove_suffix(1);
        if (!value.starts_with("http://") && !value.starts_with("https://")) {
            throw std::invalid_argument("a server's address must start with http:// or https://");
        }
    }
    if (entry->kind == Kind::Secret && !value.empty() && !Secret::isWellFormed(value)) {
        throw std::invalid_argument(fmt::format("{} must be 32 lower-case hexadecimal digits", name));
    }
    // Unlike the other kinds, a switch may not be empty, and "On" is refused as well.
    if (entry->kind == Kind::Switch && value != "on" && value != "off") {
        throw std::invalid_argument(fmt::format("{} must be on or off", name));
    }
    this->*entry->value = value;
}

// Changes the file alone; the settings in force stay as they are.
void Settings::store(const std::filesystem::path& file, std::string_view name, std::string_view value) {
    // Tries the value on a throwaway object, so that a bad name or value throws before the file is
    // touched.
    Settings().set(name, value);
    const std::string line = fmt::format("{} = {}", name, value);
    // With no text to read, the commented defaults serve as the starting point.
    std::vector<std::string> lines = strings::split(Files::read(file).value_or(commentedDefaults()), '\n');
    const auto isFor = [&](std::string_view candidate) {
        candidate = strings::trim(candidate);
        if (candidate.starts_with('#')) candidate.remove_prefix(1);
        // The equals sign must follow the name, so a longer name that begins with this one does
        // not match.
        return candidate.starts_with(name) && strings::trim(candidate.substr(name.size())).starts_with('=');
    };
    // The value that is in force is the last one, so that is the one to replace.
    const auto found = std::find_if(lines.rbegin(), lines.rend(), [&](const std::string& candidate) {
        return isFor(candidate) && !strings::trim(candidate).starts_with('#');
    });
    // Used when no live line exists. The commented default is then replaced where it stands, below
    // its explanation.
    const auto commented = std::find_if(lines.rbegin(), lines.rend(), isFor);
    if (found != lines.rend()) {
        *found = line;
    } else if (commented != lines.rend()) {
        *commented = line;
    } else {
        // A final line break leaves an empty last element. It is removed and added again after the
        // new line, so the file still ends in a line break.
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
        lines.push_back(line);
        lines.emplace_back();
    }
    Files::write(file, strings::join(lines, "\n"), Files::Access::OwnerOnly);
}

// Call it once `gameServer` is known: values filled in here are no longer empty, so a later change
// of the game server would not reach them.
void Settings::deriveAddresses() {
    for (std::string* address : {&secondGameServer, &timeServer, &contentServer}) {
        if (address->empty()) *address = gameServer;
    }
    // Must follow the loop, which may have just filled `contentServer`. With only the game server
    // set, pictures come from its /images/ folder.
    if (imagesUrl.empty()) imagesUrl = contentServer + "/images/";
}

std::string Settings::buildVersion() {
    return KESTROVA_VERSION;
}
