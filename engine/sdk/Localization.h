#pragma once
// Localization: the stand-in for the localization package. A world service holding language
// sources (term tables: a list of languages, and per term one text per language) and the current
// language; a term is translated by the first source that has a text for it in that language.
// A source may come from a JSON file, and RefreshSources re-reads those files:
//   {"languages": ["English", "French"], "terms": {"Play": ["Play", "Jouer"], "Gems": ["Gems"]}}
// A term may list fewer texts than there are languages; the missing ones are untranslated.
// The Localize component sets the text label on its own object to its term's translation when it
// is enabled; without the service, or for a term with no translation, the label keeps its text.
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/base/Result.h"

namespace engine {

class ComponentRegistry;

class LanguageSource {
public:
    explicit LanguageSource(std::string name = {}) : m_name(std::move(name)) {}

    // Reads a source file; the error names the file and the entry that is wrong.
    static Result<LanguageSource> Load(const std::string& file);

    const std::string& name() const { return m_name; }
    const std::string& file() const { return m_file; }  // empty: built in memory
    const std::vector<std::string>& languages() const { return m_languages; }
    int LanguageIndex(std::string_view language) const;  // -1 when the source lacks it
    int AddLanguage(std::string_view language);          // its index, the existing one when present

    bool HasTerm(std::string_view term) const { return m_terms.find(term) != m_terms.end(); }
    std::vector<std::string> Terms() const;  // sorted
    // Adds a term with no translations; an existing term keeps its texts.
    void AddTerm(std::string_view term);
    // Sets one text, adding the term and the language when they are missing.
    void SetTranslation(std::string_view term, std::string_view language, std::string text);
    // The term's text in that language; nothing when the term or language is unknown or the text
    // is empty.
    std::optional<std::string> Translation(std::string_view term, std::string_view language) const;

    // Takes every language and text of other; terms and languages only this source has stay.
    void MergeFrom(const LanguageSource& other);

private:
    std::string m_name;
    std::string m_file;
    std::vector<std::string> m_languages;
    std::map<std::string, std::vector<std::string>, std::less<>> m_terms;  // texts by language index
};

class Localization {
public:
    // Sources in lookup order. References stay valid as sources are added.
    const std::deque<LanguageSource>& sources() const { return m_sources; }
    LanguageSource* source(std::size_t index);  // nullptr when there is no such source
    LanguageSource& AddSource(LanguageSource source);
    // Loads a source file and adds it; nothing is added when it can't be read.
    Result<void> AddSourceFile(const std::string& file);
    // Re-reads every source that came from a file. A file that can no longer be read leaves its
    // source as it was and writes an error line naming the file; terms added at run time stay.
    void RefreshSources();

    const std::string& currentLanguage() const { return m_currentLanguage; }
    void SetCurrentLanguage(std::string language) { m_currentLanguage = std::move(language); }

    std::optional<std::string> Translate(std::string_view term) const { return Translate(term, m_currentLanguage); }
    std::optional<std::string> Translate(std::string_view term, std::string_view language) const;

private:
    std::deque<LanguageSource> m_sources;
    std::string m_currentLanguage = "English";
};

// Localises the text label (engine::Text) on its own object each time it is enabled. With an empty
// term it takes the label's text at that moment as its term.
class Localize : public Component {
    QM_COMPONENT(Localize)
public:
    std::string term;

    void OnEnable() override { OnLocalize(); }
    void OnLocalize();
    void Fields(FieldVisitor& v) override;
};

void RegisterLocalizationComponents(ComponentRegistry& registry);

}  // namespace engine
