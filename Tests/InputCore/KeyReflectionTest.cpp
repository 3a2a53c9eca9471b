/*
 * Checks that a key held in a reflected struct is read from its name and written back as the same
 * name through the generic property interface.
 */
#include "InputCoreTypes.h"
#include "UObject/Class.h"
#include "UObject/Reflection.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
	// A structure holding a key, as settings and bindings do.
	struct FKeyHolder
	{
		DECLARE_STRUCT_BODY(FKeyHolder)
		FKey Key;
	};
}

DEFINE_STRUCT(FKeyHolder, "InputCoreTests")
{
	Struct.Property("Key", &ThisStruct::Key, CPF_Edit);
}

TEST(KeyReflection, KeyPropertyImportsAndExportsTheKeyName)
{
	EKeys::Initialize();
	const FProperty* Property = FKeyHolder::StaticStruct()->FindPropertyByName(TEXT("Key"));
	ASSERT_NE(Property, nullptr);

	FKeyHolder Holder;
	// A null result means that the text could not be imported, so Holder would prove nothing.
	ASSERT_NE(Property->ImportText_InContainer(TEXT("F1"), &Holder), nullptr);
	EXPECT_EQ(Holder.Key, EKeys::F1);

	FString Text;
	ASSERT_TRUE(Property->ExportText_InContainer(0, Text, &Holder));
	EXPECT_EQ(Text, FString(TEXT("F1")));
}
