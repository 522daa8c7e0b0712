#pragma once
// JsonFieldReader: fills a component's designer-set fields from its JSON node. Only the asset
// loader uses it. The first error stops the read; Error() then names the field path and the reason.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"

namespace engine {

class Assets;

class JsonFieldReader final : public FieldVisitor {
public:
    // Finds the object a reference path names, from the scope of the file being read.
    using ObjectResolver = std::function<Object*(std::string_view path)>;

    JsonFieldReader(const nlohmann::json& node, std::string basePath, Assets& assets, ObjectResolver resolve);

    // Keys of the top node that the visit never asked for (misspelled or unknown fields).
    void CheckAllKeysUsed(const std::set<std::string>& ignored);
    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }

    void Leaf(std::string_view name, bool& value) override;
    void Leaf(std::string_view name, int& value) override;
    void Leaf(std::string_view name, float& value) override;
    void Leaf(std::string_view name, double& value) override;
    void Leaf(std::string_view name, std::string& value) override;
    void Leaf(std::string_view name, glm::vec2& value) override;
    void Leaf(std::string_view name, glm::vec3& value) override;
    void Leaf(std::string_view name, glm::vec4& value) override;
    void Leaf(std::string_view name, Color& value) override;
    void Leaf(std::string_view name, Curve& value) override;
    void LeafEnum(std::string_view name, int& value, std::span<const EnumName> names) override;
    void LeafAsset(std::string_view name, std::string& path, AssetKind kind) override;
    void LeafObject(std::string_view name, Ref<Object>& ref) override;
    void LeafComponent(std::string_view name, ComponentSlot& slot) override;
    void LeafEvent(std::string_view name, Event& event) override;
    bool EnterRecord(std::string_view name) override;
    void ExitRecord() override;
    std::optional<std::size_t> EnterArray(std::string_view name, std::size_t currentSize) override;
    void EnterElement(std::size_t index) override;
    void ExitElement() override;
    void ExitArray() override;

private:
    struct Frame {
        const nlohmann::json* node;
        std::string path;
        std::set<std::string> used;  // keys read, for objects
    };

    // The node a leaf names, or nullptr when absent (the field keeps its value).
    const nlohmann::json* Child(std::string_view name);
    std::string PathOf(std::string_view name) const;
    void Fail(std::string_view name, const std::string& what);
    template <int N, class V>
    void ReadVector(std::string_view name, V& value);
    void CheckUnused(const Frame& frame);

    Assets& m_assets;
    ObjectResolver m_resolve;
    std::vector<Frame> m_stack;
    std::string m_error;
};

}  // namespace engine
