// Finding objects by class, loading classes by path, soft class paths.
#include "TestObjects.h"
#include "TestPrinters.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

namespace
{
	class ObjectQueryTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ProcessNewlyLoadedUObjects();
			// The tests below compare exact object counts, so unreferenced objects left by earlier
			// tests have to go first.
			CollectGarbage();
		}
	};

	FString S(const TCHAR* Text) { return FString(Text); }
}

TEST_F(ObjectQueryTest, GetObjectsOfClassListsSubclassesAndLeavesOutDefaultObjects)
{
	// Makes sure the default object exists, so that its absence from the first list is the work of
	// the filter and not of it never having been made.
	GetMutableDefault<UTestDerived>();
	UTestObject* Base = NewObject<UTestObject>();
	UTestDerived* Derived = NewObject<UTestDerived>();
	NewObject<UTestOther>();

	TArray<UObject*> WithDerived;
	GetObjectsOfClass(UTestObject::StaticClass(), WithDerived);
	EXPECT_EQ(WithDerived.Num(), 2);
	EXPECT_TRUE(WithDerived.Contains(Base));
	EXPECT_TRUE(WithDerived.Contains(Derived));

	TArray<UObject*> ExactOnly;
	// With false only the exact class counts, so Derived drops out and Base alone remains.
	GetObjectsOfClass(UTestObject::StaticClass(), ExactOnly, false);
	ASSERT_EQ(ExactOnly.Num(), 1);
	EXPECT_EQ(ExactOnly[0], Base);

	TArray<UObject*> WithDefaults;
	// RF_NoFlags replaces the default exclusion of class default objects, so the two results are
	// Derived and the default object of UTestDerived.
	GetObjectsOfClass(UTestDerived::StaticClass(), WithDefaults, true, RF_NoFlags);
	EXPECT_EQ(WithDefaults.Num(), 2);
	EXPECT_TRUE(WithDefaults.Contains(GetMutableDefault<UTestDerived>()));

	int32 Iterated = 0;
	for (TObjectIterator<UTestObject> It; It; ++It)
	{
		++Iterated;
	}
	// The iterator finds Base and Derived and, like the first query, passes over default objects.
	EXPECT_EQ(Iterated, 2);

	// Neither the local pointers nor the arrays keep objects alive, so Base and Derived are
	// destroyed here and must not be dereferenced afterwards.
	CollectGarbage();
	TArray<UObject*> AfterCollection;
	GetObjectsOfClass(UTestObject::StaticClass(), AfterCollection);
	EXPECT_TRUE(AfterCollection.IsEmpty());
}

TEST_F(ObjectQueryTest, StaticLoadClassGivesTheClassOnlyWhenItExistsAndDerivesFromTheBase)
{
	struct FCase
	{
		const TCHAR* Path;
		UClass* Expected;
		// Text the log must contain, or null when the case makes no claim about the log.
		const TCHAR* Warning;
	};
	// The failures differ in kind: a missing class, a missing module, a class that exists but does
	// not derive from UTestObject, and TestPoint, which names a structure and so is not found as a
	// class.
	const FCase Cases[] = {
		{TEXT("/Script/CoreUObjectTests.TestDerived"), UTestDerived::StaticClass(), nullptr},
		{TEXT("Class'/Script/CoreUObjectTests.TestDerived'"), UTestDerived::StaticClass(), nullptr},
		{TEXT("/Script/CoreUObjectTests.TestObject"), UTestObject::StaticClass(), nullptr},
		{TEXT("/Script/CoreUObjectTests.NoSuchClass"), nullptr, TEXT("Failed to find object 'Class /Script/CoreUObjectTests.NoSuchClass'")},
		{TEXT("/Script/NoSuchModule.TestObject"), nullptr, TEXT("Failed to find object")},
		{TEXT("/Script/CoreUObjectTests.TestOther"), nullptr, TEXT("'/Script/CoreUObjectTests.TestOther' is not a child class of '/Script/CoreUObjectTests.TestObject'")},
		{TEXT("/Script/CoreUObjectTests.TestPoint"), nullptr, TEXT("Failed to find object")},
	};
	for (const FCase& Case : Cases)
	{
		// A new capture for each case keeps a warning from an earlier path from satisfying a later
		// one.
		FLogCapture Log;
		EXPECT_EQ(StaticLoadClass(UTestObject::StaticClass(), nullptr, Case.Path), Case.Expected) << TCHAR_TO_UTF8(Case.Path);
		if (Case.Warning)
		{
			EXPECT_TRUE(Log.Contains(std::string(TCHAR_TO_UTF8(Case.Warning)))) << TCHAR_TO_UTF8(Case.Path);
		}
	}
}

TEST_F(ObjectQueryTest, SoftClassPathParsesComparesAndResolves)
{
	const FSoftClassPath Path(TEXT("/Script/CoreUObjectTests.TestDerived"));
	EXPECT_TRUE(Path.IsValid());
	EXPECT_FALSE(Path.IsNull());
	EXPECT_EQ(Path.ToString(), S(TEXT("/Script/CoreUObjectTests.TestDerived")));
	EXPECT_EQ(Path.GetAssetPathName(), FName(TEXT("/Script/CoreUObjectTests.TestDerived")));
	EXPECT_EQ(Path.GetLongPackageName(), S(TEXT("/Script/CoreUObjectTests")));
	EXPECT_EQ(Path.GetAssetName(), S(TEXT("TestDerived")));
	EXPECT_EQ(Path, FSoftClassPath(UTestDerived::StaticClass()));
	EXPECT_NE(Path, FSoftClassPath(UTestObject::StaticClass()));
	EXPECT_EQ(Path.ResolveClass<UTestObject>(), UTestDerived::StaticClass());
	// The path names an existing class, but UTestDerived does not derive from UTestOther, so the
	// typed resolve gives null.
	EXPECT_EQ(Path.ResolveClass<UTestOther>(), nullptr);

	const FSoftClassPath Empty;
	EXPECT_TRUE(Empty.IsNull());
	EXPECT_TRUE(Empty.GetAssetPathName().IsNone());
	EXPECT_EQ(Empty.ToString(), FString());
	EXPECT_TRUE(FSoftClassPath(TEXT("None")).IsNull());
	// The quoted form with a leading class name is reduced to the bare path, which makes both
	// spellings equal.
	EXPECT_EQ(FSoftClassPath(TEXT("Class'/Script/CoreUObjectTests.TestDerived'")), Path);
}
