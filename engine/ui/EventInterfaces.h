#pragma once
// The user-interface callbacks a component can answer. A game component takes them by also
// deriving from the interfaces it wants:
//   class FireButton : public engine::Component, public engine::IPointerDownHandler,
//                      public engine::IPointerUpHandler, public engine::IUpdateSelectedHandler {...};
// The EventSystem calls every active and enabled component of the target object that answers the
// event. Kept together because each is one method and they are used together.
namespace engine {

struct BaseEventData;
struct PointerEventData;

// A finger went down on this object or a child of it (the nearest such object takes it).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

// The finger that went down on this object lifted, wherever it is now.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// Down and up on this same object (the up may come after the finger left it and came back).
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// A finger came over this object or one of its children.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

// The finger left this object (or lifted while over it).
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

// Every frame while this object is the selected one.
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};

}  // namespace engine
