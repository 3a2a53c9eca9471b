// Reflection of the InputCore types: a key is a structure whose text form is its name.
#include "InputCoreTypes.h"
#include "UObject/Reflection.h"

DEFINE_STRUCT(FKey, "InputCore")
{
	Struct.Property("KeyName", &ThisStruct::KeyName, CPF_None);
}
