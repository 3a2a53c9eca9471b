// Making objects: names, outers, class default objects, the order of the life-cycle calls.
#include "TestObjects.h"
#include "TestPrinters.h"

#include <gtest/gtest.h>

namespace
{
	class ObjectTest : public ::testing::Test
	{
	protected:
		void SetUp() override { ProcessNewlyLoadedUObjects(); }
	};

}

TEST_F(ObjectTest, NewObjectNamesPlacesAndInitializesTheObject)
{
	// Empties the shared event log, so the last entry checked below was written by this
	// construction.
	UTestObject::Events().Reset();
	// With no arguments the object goes into the transient package under a generated name, the
	// class name without its U followed by an underscore and a suffix.
	UTestDerived* Object = NewObject<UTestDerived>();
	EXPECT_EQ(Object->GetClass(), UTestDerived::StaticClass());
	EXPECT_EQ(Object->GetOuter(), GetTransientPackage());
	EXPECT_TRUE(Object->GetName().StartsWith(TEXT("TestDerived_")));
	EXPECT_EQ(Object->GetPathName(), TEXT("/Engine/Transient.") + Object->GetName());
	EXPECT_EQ(Object->CountAtPostInit, 30) << "PostInitProperties runs after the whole constructor";
	EXPECT_EQ(UTestObject::Events().Last(), TEXT("PostInitProperties ") + Object->GetName());
	EXPECT_TRUE(Object->IsA<UTestObject>());
	EXPECT_FALSE(Object->IsA<UTestOther>());
	EXPECT_FALSE(Object->IsTemplate());

	UTestObject* Named = NewObject<UTestObject>(Object, UTestObject::StaticClass(), FName(TEXT("Inner")));
	// A dot separates the package from its top-level object and a colon separates that object from
	// what it contains, as in /Engine/Transient.TestDerived_N:Inner.
	EXPECT_EQ(Named->GetPathName(), Object->GetPathName() + TEXT(":Inner"));
	EXPECT_EQ(StaticFindObject(UTestObject::StaticClass(), Object, TEXT("Inner")), Named);
	EXPECT_EQ(FindObject<UTestObject>(nullptr, *Named->GetPathName()), Named);
	EXPECT_EQ(Named->GetTypedOuter<UTestDerived>(), Object);
	EXPECT_NE(NewObject<UTestDerived>()->GetFName(), Object->GetFName());
}

TEST_F(ObjectTest, ClassDefaultObjectIsATemplateOfItsClass)
{
	UTestDerived* Default = GetMutableDefault<UTestDerived>();
	EXPECT_EQ(Default->GetFName(), FName(TEXT("Default__TestDerived")));
	EXPECT_TRUE(Default->HasAllFlags(RF_ClassDefaultObject | RF_ArchetypeObject));
	EXPECT_TRUE(Default->IsTemplate());
	// The default object sits beside its class, in the same outer, and not inside the class.
	EXPECT_EQ(Default->GetOuter(), UTestDerived::StaticClass()->GetOuter());
	EXPECT_EQ(GetDefault<UTestDerived>(), Default);
	EXPECT_NE(UTestObject::StaticClass()->GetDefaultObject(false), nullptr) << "super class default objects come first";
	// Default objects form a chain parallel to the classes: the template of this one is the
	// default object of the super class.
	EXPECT_EQ(Default->GetArchetype(), GetDefault<UTestObject>());
}

TEST_F(ObjectTest, InstancesOfConfigClassesStartFromTheDefaultObjectsConfigValues)
{
	UTestConfigObject* Default = GetMutableDefault<UTestConfigObject>();
	Default->Configured = 50;
	Default->NotConfigured = 60;
	UTestConfigObject* Instance = NewObject<UTestConfigObject>();
	// Only the config property is taken from the default object. The other keeps the 6 that
	// construction gives it, although the default object now holds 60.
	EXPECT_EQ(Instance->Configured, 50);
	EXPECT_EQ(Instance->NotConfigured, 6);
	// The default object is shared by the whole process, so its original values are put back for
	// later tests.
	Default->Configured = 5;
	Default->NotConfigured = 6;
}

TEST_F(ObjectTest, CastsFollowTheClassHierarchy)
{
	UObject* Object = NewObject<UTestDerived>();
	EXPECT_EQ(Cast<UTestObject>(Object), Object);
	EXPECT_EQ(Cast<UTestOther>(Object), nullptr);
	EXPECT_EQ(Cast<UTestObject>(static_cast<UObject*>(nullptr)), nullptr);
	// ExactCast wants the very class, so an instance of a subclass gives null where Cast succeeds.
	EXPECT_EQ(ExactCast<UTestObject>(Object), nullptr);
	EXPECT_EQ(Cast<UClass>(UTestObject::StaticClass()), UTestObject::StaticClass());
	TSubclassOf<UTestObject> Subclass = UTestDerived::StaticClass();
	EXPECT_EQ(Subclass.Get(), UTestDerived::StaticClass());
	// The assignment accepts an unrelated class; the check against UTestObject shows in Get, which
	// then returns null.
	Subclass = UTestOther::StaticClass();
	EXPECT_EQ(Subclass.Get(), nullptr);
}

TEST_F(ObjectTest, PostEditChangePropertyAnnouncesTheChange)
{
	UTestObject* Object = NewObject<UTestObject>();
	// X belongs to the structure and not to the class, so it has to be looked up through the
	// Struct of the Point property.
	FStructProperty* Point = CastField<FStructProperty>(UTestObject::StaticClass()->FindPropertyByName(TEXT("Point")));
	FProperty* X = Point->Struct->FindPropertyByName(TEXT("X"));
	UObject* ChangedObject = nullptr;
	FName ChangedProperty;
	FName ChangedMember;
	const FDelegateHandle Handle = FCoreUObjectDelegates::OnObjectPropertyChanged.AddLambda([&](UObject* InObject, FPropertyChangedEvent& Event)
	{
		ChangedObject = InObject;
		ChangedProperty = Event.GetPropertyName();
		ChangedMember = Event.GetMemberPropertyName();
	});
	// X is the value that changed and Point the member of the object that contains it, which is
	// why the two names reported below differ.
	FPropertyChangedEvent Event(X, Point, EPropertyChangeType::ValueSet);
#if WITH_EDITOR
	Object->PostEditChangeProperty(Event);
#else
	// Without the editor the test broadcasts by itself, so this branch checks only the delegate
	// and the names the event carries.
	FCoreUObjectDelegates::OnObjectPropertyChanged.Broadcast(Object, Event);
#endif
	// The lambda captures locals of this test by reference, so it must be removed before they go
	// out of scope.
	FCoreUObjectDelegates::OnObjectPropertyChanged.Remove(Handle);
	EXPECT_EQ(ChangedObject, Object);
	EXPECT_EQ(ChangedProperty, FName(TEXT("X")));
	EXPECT_EQ(ChangedMember, FName(TEXT("Point")));
}

TEST_F(ObjectTest, ReusingANameInTheSameOuterIsFatal)
{
	// Rooting the first object keeps it alive, and with it the name taken.
	NewObject<UTestObject>(GetTransientPackage(), UTestObject::StaticClass(), FName(TEXT("Unique")))->AddToRoot();
	// The statement runs in a child process, so the fatal error ends that process and the test
	// goes on. The text is matched against what the child writes to its error output.
	EXPECT_DEATH(NewObject<UTestObject>(GetTransientPackage(), UTestObject::StaticClass(), FName(TEXT("Unique"))), "An object named Unique already exists in /Engine/Transient");
}

TEST_F(ObjectTest, ConstructingOutsideNewObjectIsFatal)
{
	// Calling the constructor directly skips the setup done by NewObject, and construction has to
	// stop with this message.
	EXPECT_DEATH(UTestOther(), "objects are made with NewObject");
}
