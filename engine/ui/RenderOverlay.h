#pragma once
// RenderOverlay: what full-screen panels (an ad, a fade) draw over everything else, the user
// interface included. A world service that exists with or without a window, so code fills it the
// same way headless. Each owner keeps its own named layer and refills or clears it as it likes;
// layers draw by ascending order, then by name, and each draws its items in the order added.
//
// Units are those of a screen-space canvas scaled from a 1080 x 1920 reference by the screen's
// width (CanvasScaler's default): 1080 across, origin at the lower left, Size() high.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Values.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

class RenderOverlay {
public:
    static constexpr float kReferenceWidth = 1080.0f;

    struct Item {
        enum class Kind { Rect, Text };
        Kind kind = Kind::Rect;
        Rect area;                 // the rectangle, or the text's box
        Color color;
        std::string text;          // UTF-8
        float fontSize = 48;       // em size, in overlay units
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool bold = false;
    };

    class Layer {
    public:
        int order = 0;
        void AddRect(const Rect& area, const Color& color) {
            Item item;
            item.area = area;
            item.color = color;
            m_items.push_back(std::move(item));
        }
        void AddText(const Rect& area, std::string text, float fontSize, const Color& color,
                     TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = false) {
            Item item{Item::Kind::Text, area, color, std::move(text), fontSize, alignment, bold};
            m_items.push_back(std::move(item));
        }
        void Clear() { m_items.clear(); }
        const std::vector<Item>& items() const { return m_items; }

    private:
        std::vector<Item> m_items;
    };

    // The named layer, made empty (with order 0) on first use.
    Layer& layer(std::string_view name) {
        auto it = m_layers.find(name);
        if (it == m_layers.end()) it = m_layers.emplace(std::string(name), Layer{}).first;
        return it->second;
    }
    void RemoveLayer(std::string_view name) {
        if (auto it = m_layers.find(name); it != m_layers.end()) m_layers.erase(it);
    }
    const std::map<std::string, Layer, std::less<>>& layers() const { return m_layers; }

    // The overlay's size in its units on a screen of this many pixels.
    static glm::vec2 Size(glm::vec2 screen) {
        return screen.x > 0 ? glm::vec2(kReferenceWidth, kReferenceWidth * screen.y / screen.x) : glm::vec2(0.0f);
    }

private:
    std::map<std::string, Layer, std::less<>> m_layers;
};

}  // namespace engine
