#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One complaint about design data: which file, which record, which field (a JSON path such as
// "states[2].transitions[0].duration"), and what is wrong with it.
struct DataError {
    std::string file;
    std::string record;  // empty for file-level problems (unreadable file, bad layout)
    std::string field;   // empty for record-level problems
    std::string message;

    // `file: record "id", field "path": message`
    std::string ToString() const;
};

// Thrown by DataRegistry::LoadOrThrow: every collected complaint, one per line.
class DataLoadError : public std::runtime_error {
public:
    explicit DataLoadError(const std::string& what) : std::runtime_error(what) {}
};

// The complaints collected while loading; loading goes on after an error so that one start-up
// reports every broken field at once.
class DataErrors {
public:
    void Add(DataError error) { errors_.push_back(std::move(error)); }
    void Add(std::string file, std::string record, std::string field, std::string message) {
        errors_.push_back({std::move(file), std::move(record), std::move(field), std::move(message)});
    }
    void Append(const DataErrors& other) {
        errors_.insert(errors_.end(), other.errors_.begin(), other.errors_.end());
    }

    bool Empty() const { return errors_.empty(); }
    std::size_t Count() const { return errors_.size(); }
    const std::vector<DataError>& All() const { return errors_; }
    void Clear() { errors_.clear(); }

    // True when some complaint mentions all given fragments in its file, record and field.
    bool Has(std::string_view file, std::string_view record, std::string_view field) const;

    // All complaints, one per line, headed by their count.
    std::string Message() const;
    // Throws DataLoadError(Message()) when there is any complaint.
    void ThrowIfAny() const;

private:
    std::vector<DataError> errors_;
};

}  // namespace engine
