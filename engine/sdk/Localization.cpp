/*
 * Loads term tables from JSON, edits and merges them in memory, and puts translations on text
 * labels. Each source keeps one row per term with one slot per language, and an empty slot means
 * untranslated. Localization asks its sources in order, and Localize passes the answer to the
 * label beside it. Loading and refreshing build a separate source first, so a bad file never
 * leaves a half-read table in use.
 */
#include "engine/sdk/Localization.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"

namespace engine {

// Languages are read before terms because each term's texts are checked and padded against the
// language count. The first bad entry ends the load with an error.
Result<LanguageSource> LanguageSource::Load(const std::string& file) {
    std::ifstream in(file);
    if (!in) return Fail("localization source " + file + ": can't be opened");
    nlohmann::json j;
    try {
        in >> j;
    } catch (const nlohmann::json::exception& e) {
        return Fail("localization source " + file + ": not valid JSON: " + e.what());
    }
    const auto where = [&file](const std::string& entry) { return "localization source " + file + ": " + entry; };
    if (!j.is_object()) return Fail(where("expected an object with \"languages\" and \"terms\""));
    LanguageSource source(file);
    // A non-empty file is what makes RefreshSources read this source again.
    source.m_file = file;
    const auto languages = j.find("languages");
    if (languages == j.end() || !languages->is_array()) return Fail(where("\"languages\" must be an array of names"));
    for (std::size_t i = 0; i < languages->size(); ++i) {
        const auto& name = (*languages)[i];
        if (!name.is_string() || name.get<std::string>().empty())
            return Fail(where("languages[" + std::to_string(i) + "] must be a non-empty name"));
        if (source.LanguageIndex(name.get<std::string>()) >= 0)
            return Fail(where("languages[" + std::to_string(i) + "] repeats \"" + name.get<std::string>() + "\""));
        source.AddLanguage(name.get<std::string>());
    }
    const auto terms = j.find("terms");
    // Terms are optional: a file with languages alone gives a source with no terms.
    if (terms == j.end()) return source;
    if (!terms->is_object()) return Fail(where("\"terms\" must be an object of term: [texts]"));
    for (const auto& [term, texts] : terms->items()) {
        if (!texts.is_array()) return Fail(where("terms." + term + " must be an array of texts"));
        if (texts.size() > source.m_languages.size())
            return Fail(where("terms." + term + " has " + std::to_string(texts.size()) + " texts for " +
                              std::to_string(source.m_languages.size()) + " languages"));
        std::vector<std::string> values;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (!texts[i].is_string())
                return Fail(where("terms." + term + "[" + std::to_string(i) + "] must be a text"));
            values.push_back(texts[i].get<std::string>());
        }
        // Pads a short list with empty texts: with English and French, ["Gems"] becomes ["Gems",
        // ""]. Other methods index rows by language without checking their length, so each row
        // must have a slot for every language.
        values.resize(source.m_languages.size());
        source.m_terms[term] = std::move(values);
    }
    return source;
}

int LanguageSource::LanguageIndex(std::string_view language) const {
    for (std::size_t i = 0; i < m_languages.size(); ++i)
        if (m_languages[i] == language) return static_cast<int>(i);
    return -1;
}

int LanguageSource::AddLanguage(std::string_view language) {
    if (const int existing = LanguageIndex(language); existing >= 0) return existing;
    m_languages.emplace_back(language);
    // Widens the existing rows too, or the new index would lie past their end.
    for (auto& [term, texts] : m_terms) texts.resize(m_languages.size());
    return static_cast<int>(m_languages.size()) - 1;
}

std::vector<std::string> LanguageSource::Terms() const {
    std::vector<std::string> out;
    out.reserve(m_terms.size());
    for (const auto& [term, texts] : m_terms) out.push_back(term);
    return out;
}

void LanguageSource::AddTerm(std::string_view term) {
    if (HasTerm(term)) return;
    m_terms.emplace(std::string(term), std::vector<std::string>(m_languages.size()));
}

void LanguageSource::SetTranslation(std::string_view term, std::string_view language, std::string text) {
    // After these two calls the slot exists in either case: AddLanguage widens rows already there,
    // and AddTerm sizes a new row by the current language count.
    const int index = AddLanguage(language);
    AddTerm(term);
    m_terms.find(term)->second[static_cast<std::size_t>(index)] = std::move(text);
}

std::optional<std::string> LanguageSource::Translation(std::string_view term, std::string_view language) const {
    const int index = LanguageIndex(language);
    const auto it = m_terms.find(term);
    // Both lookups are checked before the row is touched, since -1 or the end iterator can't be
    // used to read a text.
    if (index < 0 || it == m_terms.end()) return std::nullopt;
    const std::string& text = it->second[static_cast<std::size_t>(index)];
    if (text.empty()) return std::nullopt;
    return text;
}

// Texts are matched by language name, not by position: French may be index 1 in other and 2 here.
// Languages are added first so that those without any term text come across as well.
void LanguageSource::MergeFrom(const LanguageSource& other) {
    for (const std::string& language : other.m_languages) AddLanguage(language);
    for (const auto& [term, texts] : other.m_terms)
        for (std::size_t i = 0; i < texts.size(); ++i) SetTranslation(term, other.m_languages[i], texts[i]);
}

LanguageSource* Localization::source(std::size_t index) {
    return index < m_sources.size() ? &m_sources[index] : nullptr;
}

LanguageSource& Localization::AddSource(LanguageSource source) { return m_sources.emplace_back(std::move(source)); }

Result<void> Localization::AddSourceFile(const std::string& file) {
    auto loaded = LanguageSource::Load(file);
    if (!loaded) return Fail(loaded.error());
    AddSource(std::move(loaded.value()));
    return {};
}

// Merges into the existing source instead of replacing it, so references to it stay valid and
// terms that the file doesn't list remain. One failed file doesn't stop the others from being
// refreshed.
void Localization::RefreshSources() {
    for (LanguageSource& source : m_sources) {
        if (source.file().empty()) continue;
        auto loaded = LanguageSource::Load(source.file());
        if (!loaded) {
            Log::Error(loaded.error() + "; keeping the terms read before");
            continue;
        }
        source.MergeFrom(loaded.value());
    }
}

// A source that knows the term but has an empty text for this language doesn't end the search; the
// next source is asked.
std::optional<std::string> Localization::Translate(std::string_view term, std::string_view language) const {
    for (const LanguageSource& source : m_sources)
        if (auto text = source.Translation(term, language)) return text;
    return std::nullopt;
}

void Localize::OnLocalize() {
    Text* label = gameObject().GetComponent<Text>();
    if (!label) return;
    // The term is taken once and then kept, even when no service is found. A label "Play" shown as
    // "Jouer" is therefore still looked up as "Play" on the next enable, not as "Jouer".
    if (term.empty()) term = label->text();
    const Localization* localization = world().Service<Localization>();
    if (!localization) return;
    if (auto text = localization->Translate(term)) label->SetText(std::move(*text));
}

void Localize::Fields(FieldVisitor& v) { Field(v, "term", term); }

void RegisterLocalizationComponents(ComponentRegistry& registry) { registry.Register<Localize>(); }

}  // namespace engine
