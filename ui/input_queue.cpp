/*
 * Stores each text alongside its kText event, keeping both queues in step.
 */
#include "ui/input_queue.h"

void InputQueue::push_text(const std::string& text) {
  texts_.push_back(text);
  events_.push_back(InputEvent{InputEvent::kText});
}
