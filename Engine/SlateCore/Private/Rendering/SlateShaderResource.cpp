/*
 * Defines the shader resource's destructor out of line, with the default behaviour.
 */
#include "Rendering/SlateShaderResource.h"

FSlateShaderResource::~FSlateShaderResource() = default;
