/*
 * Defines the renderer's destructor out of line, with the default behaviour.
 */
#include "Rendering/SlateRenderer.h"

FSlateRenderer::~FSlateRenderer() = default;
