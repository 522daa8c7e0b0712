/*
 * Sorts the frame's queued input before Input reads it: finger downs, moves and ups go to the
 * receiver, and everything else is put back on the same queue. With no receiver, no Input service
 * or an empty queue, the frame's input stays as it was.
 */
#include "engine/sdk/AdFingerGate.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// Puts one event back through the queue's own call for its kind. A kind without a case here would
// be lost whenever a receiver is set.
void Requeue(InputQueue& queue, const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::FingerDown: queue.FingerDown(e.id, e.position); break;
        case K::FingerMove: queue.FingerMove(e.id, e.position); break;
        case K::FingerUp: queue.FingerUp(e.id, e.position); break;
        case K::FingerCancel: queue.FingerCancel(e.id); break;
        case K::MouseMove: queue.MouseMove(e.position); break;
        case K::MouseDown: queue.MouseDown(e.id); break;
        case K::MouseUp: queue.MouseUp(e.id); break;
        case K::KeyDown: queue.KeyDown(e.key); break;
        case K::KeyUp: queue.KeyUp(e.key); break;
    }
}

}  // namespace

AdFingerGate::AdFingerGate(World& world) : m_world(world) {}

void AdFingerGate::BeforeFrame() {
    if (!m_receiver) return;
    Input* input = m_world.Service<Input>();
    if (!input || input->queue().empty()) return;
    // Copied first: the receiver may close the ad, and what follows the Close tap still belongs
    // to the ad's frame.
    const Receiver receiver = m_receiver;
    for (const InputEvent& e : input->queue().Take()) {
        if (InputQueue::IsFingerEvent(e) && e.kind != InputEvent::Kind::FingerCancel)
            receiver(e);
        else
            Requeue(input->queue(), e);
    }
}

}  // namespace engine
