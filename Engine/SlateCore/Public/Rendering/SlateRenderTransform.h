// FSlateRenderTransform: the transform of render space. Render transforms may rotate, shear and
// scale per axis, so they are the general 2-D affine transform; layout transforms (uniform
// scale and translation) convert into them with TransformCast or Concatenate.
#pragma once

#include "Math/TransformCalculus2D.h"
#include "Rendering/SlateLayoutTransform.h"

using FSlateRenderTransform = FTransform2D;
