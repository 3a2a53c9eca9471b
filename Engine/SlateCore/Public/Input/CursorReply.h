// FCursorReply: a widget's answer to "which cursor over you?".
#pragma once

#include "CoreTypes.h"
#include "GenericPlatform/ICursor.h"

class FCursorReply
{
public:
	// No opinion: ask the next widget up.
	static FCursorReply Unhandled() { return FCursorReply(); }
	static FCursorReply Cursor(EMouseCursor::Type InCursor) { return FCursorReply(InCursor); }

	bool IsEventHandled() const { return bHandled; }
	EMouseCursor::Type GetCursorType() const { return MouseCursor; }

private:
	FCursorReply() : MouseCursor(EMouseCursor::Default), bHandled(false) {}
	explicit FCursorReply(EMouseCursor::Type InCursor) : MouseCursor(InCursor), bHandled(true) {}

	EMouseCursor::Type MouseCursor;
	bool bHandled;
};
