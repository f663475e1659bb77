#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The device's key-value store. Reads and writes touch only memory; the keys changed in a frame go to the disk
// together, on another thread, so a killed game resumes from the end of some recent frame. Main thread only.
class Preferences {
public:
    // A store that cannot be read is moved aside, and this one starts empty. Throws when none can be made either.
    explicit Preferences(const std::filesystem::path& file);
    ~Preferences();

    // A key that is missing, or holds another type, reads as the fallback.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = "") const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value);

    bool has(std::string_view key) const;
    void remove(std::string_view key);
    // In ascending order.
    std::vector<std::string> keysWithPrefix(std::string_view prefix) const;

    // Hands the changes so far to the disk thread. The end of every frame does this.
    void commit();
    // Commits and waits. False when the disk refused; the changes are then kept and tried again.
    bool flush();

    // Whether the latest write was refused, as by a full disk.
    bool isFailing() const;
    // Where an unreadable store was moved when this one was opened.
    const std::optional<std::filesystem::path>& damagedStore() const { return movedAside; }

private:
    using Value = std::variant<int, float, std::string>;
    using Changes = std::map<std::string, std::optional<Value>>;  // No value: the key was removed.
    class Disk;

    template <class T>
    const T* find(std::string_view key) const;
    void set(std::string_view key, Value value);
    void open(const std::filesystem::path& file);

    std::map<std::string, Value, std::less<>> values;
    Changes changes;
    int commitsSinceWrite = 0;
    std::optional<std::filesystem::path> movedAside;
    std::unique_ptr<Disk> disk;
};
