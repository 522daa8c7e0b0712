#pragma once
// Registers the ui module's components so that assets can name them: Canvas, CanvasScaler,
// CanvasGroup, RectTransform, Image, Text, Button, Slider, ScrollRect.
namespace engine {
class ComponentRegistry;
void RegisterUiComponents(ComponentRegistry& registry);
}  // namespace engine
