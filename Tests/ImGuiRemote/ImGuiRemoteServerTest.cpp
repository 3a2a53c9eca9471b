// The remote view's server on the loopback with real connections (civetweb's own client): the
// token, malformed messages, the viewer limit, control of a context, and a viewer that stops reading.
#include "ImGuiRemoteServer.h"

#include "LogCapture.h"
#include "TextureResource.h"

#include <civetweb.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

namespace
{
	// Runs a real server on a loopback port and talks to it through client connections in the same
	// process. A test connects viewers, usually waits until the server counts them, then publishes
	// frames or sends input and looks at what came back. Incoming messages are inflated and stored
	// on the client's own reading thread, so tests read them under the viewer's mutex. Waits are
	// bounded, so a message that does not come fails the test instead of hanging it.
	const std::string Token = "00112233445566778899aabbccddeeff";

	// A viewer: its messages, inflated, and whether its connection closed.
	struct FTestViewer
	{
		// Guards Messages and bClosed, which the reading thread writes while the test thread looks
		// at them.
		std::mutex Mutex;
		std::condition_variable Changed;
		std::vector<std::vector<uint8>> Messages;
		bool bClosed = false;
		// While set, the client's reading thread stops in the data callback: it reads no more.
		std::atomic<bool> bStalled{false};
		// Ends a stall early; the destructor sets it too.
		std::atomic<bool> bRelease{false};
		mg_connection* Connection = nullptr;

		// Runs on the client's reading thread. Returning 1 keeps the connection open, 0 closes it.
		static int HandleData(mg_connection*, int Bits, char* Data, size_t Bytes, void* UserData)
		{
			FTestViewer& Viewer = *static_cast<FTestViewer*>(UserData);
			// The low four bits of the first frame byte are the opcode, the high bit marks the
			// final fragment: 0x82 & 0x0f gives 2, binary.
			if ((Bits & 0x0f) != MG_WEBSOCKET_OPCODE_BINARY)
			{
				return (Bits & 0x0f) == MG_WEBSOCKET_OPCODE_CONNECTION_CLOSE ? 0 : 1;
			}
			// Sleeping here keeps the thread from reading the socket, so unread data backs up
			// towards the server. The wait ends after 20000 rounds of at least 1 ms even without a
			// release.
			for (int32 Wait = 0; Viewer.bStalled && !Viewer.bRelease && Wait < 20000; ++Wait)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
			}
			// uncompress needs its whole output space beforehand, so 64 MiB is reserved and cut to
			// the real length afterwards. A larger message would count as one that does not
			// inflate.
			std::vector<uint8> Inflated(64 << 20);
			uLongf Size = static_cast<uLongf>(Inflated.size());
			if (uncompress(Inflated.data(), &Size, reinterpret_cast<const Bytef*>(Data), static_cast<uLong>(Bytes)) != Z_OK)
			{
				ADD_FAILURE() << "a message does not inflate";
				return 0;
			}
			Inflated.resize(Size);
			// Taken only after the stall and the inflating, so the test thread can inspect earlier
			// messages meanwhile.
			std::lock_guard<std::mutex> Lock(Viewer.Mutex);
			Viewer.Messages.push_back(std::move(Inflated));
			Viewer.Changed.notify_all();
			return 1;
		}

		static void HandleClose(const mg_connection*, void* UserData)
		{
			FTestViewer& Viewer = *static_cast<FTestViewer*>(UserData);
			// The flag changes under the lock so that WaitClosed cannot miss the notification
			// between testing bClosed and going to sleep.
			std::lock_guard<std::mutex> Lock(Viewer.Mutex);
			Viewer.bClosed = true;
			Viewer.Changed.notify_all();
		}

		// Registers this as the callbacks' user data, so the viewer must stay at its address while
		// connected. Returns false when the handshake fails, for example on a 403.
		bool Connect(int32 Port, const std::string& Query)
		{
			char Error[256] = {};
			const std::string Path = "/ws?" + Query;
			Connection = mg_connect_websocket_client("127.0.0.1", Port, 0, Error, sizeof(Error), Path.c_str(), nullptr,
				&FTestViewer::HandleData, &FTestViewer::HandleClose, this);
			return Connection != nullptr;
		}

		// Needs a Connect that succeeded. The client variant of the write masks the data, as
		// WebSocket requires of clients.
		void Send(const std::string& Text)
		{
			mg_websocket_client_write(Connection, MG_WEBSOCKET_OPCODE_TEXT, Text.data(), Text.size());
		}

		// Waits (at most five seconds) for a message whose first byte is Type.
		bool WaitFor(uint8 Type, std::vector<uint8>* OutMessage = nullptr)
		{
			std::unique_lock<std::mutex> Lock(Mutex);
			// The predicate scans from the oldest message and removes none. A message that came
			// before the call counts, and a second call for the same type finds the same message
			// again.
			return Changed.wait_for(Lock, std::chrono::seconds(5), [&] {
				for (const std::vector<uint8>& Message : Messages)
				{
					if (!Message.empty() && Message[0] == Type)
					{
						if (OutMessage)
						{
							*OutMessage = Message;
						}
						return true;
					}
				}
				return false;
			});
		}

		bool WaitClosed()
		{
			std::unique_lock<std::mutex> Lock(Mutex);
			return Changed.wait_for(Lock, std::chrono::seconds(5), [&] { return bClosed; });
		}

		~FTestViewer()
		{
			// Must come before the close: closing a client connection waits for its reading
			// thread, which may still be stalled in HandleData.
			bRelease = true;
			if (Connection)
			{
				mg_close_connection(Connection);
			}
		}
	};

	// Returns the status of one plain GET, or -1 when no response came.
	int32 HttpStatus(int32 Port, const std::string& Target)
	{
		char Error[256] = {};
		mg_connection* Connection = mg_download("127.0.0.1", Port, 0, Error, sizeof(Error),
			"GET %s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", Target.c_str());
		if (!Connection)
		{
			return -1;
		}
		const int32 Status = mg_get_response_info(Connection)->status_code;
		mg_close_connection(Connection);
		return Status;
	}

	// One context with one draw list of Count vertices, different every time it is filled.
	struct FTestFrames
	{
		// The frame that Fill returns points at these vectors and at Name, so this object must
		// outlive its use, and changing a vertex here changes the frame as well.
		ImVector<ImDrawCmd> Commands;
		ImVector<ImDrawIdx> Indices;
		ImVector<ImDrawVert> Vertices;
		FString Name = TEXT("PIEContext0");
		TArray<FImGuiContextFrame> Frames;
		// The fixed seed makes runs repeatable. Each Fill continues the sequence, which is why its
		// geometry differs from the last.
		std::mt19937 Random{7};

		const TArray<FImGuiContextFrame>& Fill(int32 Count)
		{
			Vertices.resize(Count);
			for (ImDrawVert& Vertex : Vertices)
			{
				Vertex.pos = ImVec2(static_cast<float>(Random() % 1280), static_cast<float>(Random() % 720));
				Vertex.uv = ImVec2(0.0f, 0.0f);
				Vertex.col = Random();
			}
			Indices.resize(Count);
			for (int32 Index = 0; Index < Count; ++Index)
			{
				// Keeps the value within 16 bits: 65535 stays, 65536 would become 0. The tests
				// fill at most 50000.
				Indices[Index] = static_cast<ImDrawIdx>(Index % 65536);
			}
			Commands.resize(1);
			// Starts from a default command so that nothing from an earlier Fill remains.
			Commands[0] = ImDrawCmd();
			Commands[0].ClipRect = ImVec4(0.0f, 0.0f, 1280.0f, 720.0f);
			Commands[0].ElemCount = static_cast<unsigned int>(Count);
			Frames.SetNum(1);
			Frames[0].ContextIndex = 0;
			Frames[0].Name = &Name;
			Frames[0].DisplaySize = FVector2D(1280.0f, 720.0f);
			Frames[0].DrawLists.SetNum(1);
			Frames[0].DrawLists[0] = {&Commands, &Indices, &Vertices};
			return Frames;
		}
	};

	class ImGuiRemoteServerTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// civetweb's library must be initialised before the server or a client uses it.
			mg_init_library(0);
			FString Error;
			// Port 0 asks for any free port, so the real one has to be read back before a viewer
			// can connect.
			ASSERT_TRUE(Server.Start(TEXT("127.0.0.1"), 0, Token, Error)) << TCHAR_TO_UTF8(*Error);
			Port = Server.GetPort();
		}

		FImGuiRemoteLimits Limits()
		{
			FImGuiRemoteLimits Result;
			Result.MaxViewers = 2;
			return Result;
		}

		// Limits() runs while the fixture is still being constructed, so it must not read other
		// members. Viewers local to a test body are destroyed before this server.
		FImGuiRemoteServer Server{Limits()};
		int32 Port = 0;
		FTestFrames Frames;
	};
}

TEST_F(ImGuiRemoteServerTest, APageOrWebSocketWithoutTheTokenGets403AndALogLineWithThePeer)
{
	FLogCapture Capture(true);
	EXPECT_EQ(HttpStatus(Port, "/?token=" + Token), 200);
	EXPECT_EQ(HttpStatus(Port, "/"), 403);
	// One character short of the token: 31 of 32.
	EXPECT_EQ(HttpStatus(Port, "/?token=" + Token.substr(1)), 403);
	EXPECT_EQ(HttpStatus(Port, "/ws?token=nope"), 403);
	EXPECT_TRUE(Capture.Contains("refused a page request from 127.0.0.1: missing or wrong token (403)"));

	FTestViewer Wrong;
	// The right length with the wrong content, so a check of the length alone would not pass.
	EXPECT_FALSE(Wrong.Connect(Port, "token=" + std::string(32, '0')));
	EXPECT_EQ(Server.GetViewerCount(), 0);
	EXPECT_TRUE(Capture.Contains("refused a WebSocket from 127.0.0.1"));
}

TEST_F(ImGuiRemoteServerTest, AViewerGetsTheContextListAndTheFrameThenOnlyWhatChanged)
{
	FTestViewer Viewer;
	ASSERT_TRUE(Viewer.Connect(Port, "token=" + Token));
	// The client's handshake may finish before the server counts the viewer. Polls up to 500 times
	// 2 ms, about a second, so that the frame is published with a viewer present.
	for (int32 Wait = 0; Server.GetViewerCount() == 0 && Wait < 500; ++Wait)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	Server.PublishFrames(Frames.Fill(100), nullptr);
	std::vector<uint8> List;
	ASSERT_TRUE(Viewer.WaitFor(ImGuiRemoteProtocol::ContextList, &List));
	// The name starts at byte 11, after 5 and 6 bytes, and "PIEContext0" has 11 characters, which
	// gives 22 in all.
	ASSERT_GE(List.size(), 5u + 6u + 11u);
	EXPECT_EQ(std::string(List.begin() + 11, List.begin() + 22), "PIEContext0");
	ASSERT_TRUE(Viewer.WaitFor(ImGuiRemoteProtocol::Frame));

	// The same geometry again and again: nothing more is sent.
	const int64 SentBefore = Server.GetSentBytes();
	for (int32 Frame = 0; Frame < 20; ++Frame)
	{
		// Publishes the stored frame without calling Fill, which would draw new random vertices
		// and count as a change.
		Server.PublishFrames(Frames.Frames, nullptr);
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	// Leaves time for a late send to show up in the byte count.
	std::this_thread::sleep_for(std::chrono::milliseconds(100));
	EXPECT_EQ(Server.GetSentBytes(), SentBefore);
}

TEST_F(ImGuiRemoteServerTest, AMalformedMessageClosesItsConnectionOnly)
{
	FLogCapture Capture(true);
	FTestViewer Bad;
	FTestViewer Good;
	ASSERT_TRUE(Bad.Connect(Port, "token=" + Token));
	ASSERT_TRUE(Good.Connect(Port, "token=" + Token));
	for (int32 Wait = 0; Server.GetViewerCount() < 2 && Wait < 500; ++Wait)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	ASSERT_EQ(Server.GetViewerCount(), 2);

	// The object is never closed, so it cannot be parsed.
	Bad.Send("{\"t\":\"move\"");
	EXPECT_TRUE(Bad.WaitClosed());
	EXPECT_TRUE(Capture.Contains("malformed message from 127.0.0.1 (not a JSON object); its connection is closed"));

	// The other viewer still gets frames and may take control.
	Good.Send(R"({"t":"control","c":0,"on":true})");
	std::vector<uint8> Control;
	ASSERT_TRUE(Good.WaitFor(ImGuiRemoteProtocol::Control, &Control));
	// The byte after the type is the context now controlled: 0, as asked for.
	EXPECT_EQ(Control[1], 0);
	Server.PublishFrames(Frames.Fill(10), nullptr);
	EXPECT_TRUE(Good.WaitFor(ImGuiRemoteProtocol::Frame));
	EXPECT_EQ(Server.GetViewerCount(), 1);
}

TEST_F(ImGuiRemoteServerTest, OnlyTheViewerInControlOfAContextDrivesIt)
{
	FTestViewer First;
	FTestViewer Second;
	ASSERT_TRUE(First.Connect(Port, "token=" + Token));
	ASSERT_TRUE(Second.Connect(Port, "token=" + Token));
	First.Send(R"({"t":"control","c":1,"on":true})");
	// Waiting for the first answer before the second viewer asks settles who comes first; the
	// requests travel on separate connections.
	ASSERT_TRUE(First.WaitFor(ImGuiRemoteProtocol::Control));
	Second.Send(R"({"t":"control","c":1,"on":true})");
	std::vector<uint8> Refused;
	ASSERT_TRUE(Second.WaitFor(ImGuiRemoteProtocol::Control, &Refused));
	// The refusal arrives as byte 0xff, which reads as -1 when signed: no context.
	EXPECT_EQ(static_cast<int8>(Refused[1]), -1) << "the context has a controller already";

	// Sent before the permitted move and with another x, so input that slipped through would show
	// as a second event or as 5 instead of 7.
	Second.Send(R"({"t":"move","c":1,"x":5,"y":5})");
	First.Send(R"({"t":"move","c":1,"x":7,"y":8})");
	TArray<FImGuiRemoteInput> Input;
	for (int32 Wait = 0; Input.Num() == 0 && Wait < 500; ++Wait)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
		Server.TakeInput(Input);
	}
	// Gives a wrongly accepted move time to arrive before the events are counted.
	std::this_thread::sleep_for(std::chrono::milliseconds(50));
	TArray<FImGuiRemoteInput> More;
	Server.TakeInput(More);
	ASSERT_EQ(Input.Num() + More.Num(), 1);
	EXPECT_FLOAT_EQ(Input[0].X, 7.0f);
}

TEST_F(ImGuiRemoteServerTest, ViewersBeyondTheLimitAreRefusedWithALogLine)
{
	FLogCapture Capture(true);
	FTestViewer Viewers[3];
	for (FTestViewer& Viewer : Viewers)
	{
		// The third viewer's handshake succeeds as well; the limit shows only in the close that
		// follows.
		ASSERT_TRUE(Viewer.Connect(Port, "token=" + Token));
	}
	EXPECT_TRUE(Viewers[2].WaitClosed());
	EXPECT_EQ(Server.GetViewerCount(), 2);
	EXPECT_TRUE(Capture.Contains("viewer from 127.0.0.1 refused: 2 viewers already (the limit)"));
}

TEST_F(ImGuiRemoteServerTest, AViewerThatStopsReadingLeavesWhatTheServerHoldsBounded)
{
	FTestViewer Slow;
	// Set before connecting, so that the first binary message already stops the reader.
	Slow.bStalled = true;
	ASSERT_TRUE(Slow.Connect(Port, "token=" + Token));
	for (int32 Wait = 0; Server.GetViewerCount() == 0 && Wait < 500; ++Wait)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	// About 1 MB of new, barely compressible geometry per frame: the socket's buffers fill within
	// a few frames, and from then on every frame is one the viewer does not get.
	constexpr int32 Vertices = 50000;
	// 20 bytes per vertex and 2 per index, plus 64 to spare: 50000 * 22 + 64 = 1100064. The bound
	// below is thus about 4.4 MB, while 200 frames queued in full would take about 220 MB.
	const int64 OneSet = Vertices * (20 + 2) + 64;
	int64 MostHeld = 0;
	for (int32 Frame = 0; Frame < 200; ++Frame)
	{
		Server.PublishFrames(Frames.Fill(Vertices), nullptr);
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
		// Keeps the peak, since a sample after the loop could miss a pile-up that had drained.
		MostHeld = std::max(MostHeld, Server.GetHeldBytes());
	}
	// The newest set, the one the sender is writing and its compressed message.
	EXPECT_LE(MostHeld, 4 * OneSet);
	// Falling behind must not cost the viewer its connection.
	EXPECT_EQ(Server.GetViewerCount(), 1);
	Slow.bRelease = true;
}

TEST_F(ImGuiRemoteServerTest, AContextThatGoesAwayLeavesTheContextListAndOneThatComesJoinsIt)
{
	FTestViewer Viewer;
	ASSERT_TRUE(Viewer.Connect(Port, "token=" + Token));
	for (int32 Wait = 0; Server.GetViewerCount() == 0 && Wait < 500; ++Wait)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	// Two contexts, then the second one only (its instance ended), then both again.
	TArray<FImGuiContextFrame> Both = Frames.Fill(10);
	// Both and One hold a pointer to this string, so it must outlive their publishing.
	FString SecondName = TEXT("PIEContext1");
	Both.Add(Both[0]);
	Both[1].ContextIndex = 1;
	Both[1].Name = &SecondName;
	TArray<FImGuiContextFrame> One;
	One.Add(Both[1]);

	const auto Lists = [&Viewer] {
		std::vector<uint32> Counts;
		std::lock_guard<std::mutex> Lock(Viewer.Mutex);
		for (const std::vector<uint8>& Message : Viewer.Messages)
		{
			if (Message[0] == ImGuiRemoteProtocol::ContextList)
			{
				// The byte after the type is the number of contexts listed.
				Counts.push_back(Message[1]);
			}
		}
		return Counts;
	};
	for (const TArray<FImGuiContextFrame>* Step : {&Both, &One, &One, &Both})
	{
		const size_t Before = Lists().size();
		Server.PublishFrames(*Step, nullptr);
		// Skipped for One, because its second publish sends no list and the wait would run to its
		// end. Those steps rely on the fixed pause below.
		for (int32 Wait = 0; Step != &One && Lists().size() == Before && Wait < 1000; ++Wait)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
	}
	// The same list twice in a row is sent once.
	EXPECT_EQ(Lists(), (std::vector<uint32>{2, 1, 2}));
}

TEST_F(ImGuiRemoteServerTest, ATextureGoesToAViewerOnceAgainWhenItChangesAndAsGoneWhenReleased)
{
	FTestViewer Viewer;
	ASSERT_TRUE(Viewer.Connect(Port, "token=" + Token));
	for (int32 Wait = 0; Server.GetViewerCount() == 0 && Wait < 500; ++Wait)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	// Two textures of 2 x 1 pixels in the renderer's B8G8R8A8 layout.
	FTextureResource Swatch(2, 1, PF_B8G8R8A8);
	FTextureResource Minimap(2, 1, PF_B8G8R8A8);
	// Two pixels of four bytes each; all channels of the first two colours differ from their
	// mirrored place, except green, so a missing swap shows.
	Swatch.SetPixels(TArray<uint8>{0, 128, 255, 255, 1, 2, 3, 4});
	Minimap.SetPixels(TArray<uint8>{9, 9, 9, 9, 9, 9, 9, 9});
	TArray<FImGuiRemoteTexture> Both;
	Both.Add(FImGuiRemoteTexture{reinterpret_cast<ImTextureID>(uintptr_t(3)), &Swatch});
	Both.Add(FImGuiRemoteTexture{reinterpret_cast<ImTextureID>(uintptr_t(5)), &Minimap});
	TArray<FImGuiRemoteTexture> SwatchOnly;
	SwatchOnly.Add(Both[0]);

	// The texture messages so far, as (id, width) in the order they came.
	const auto Received = [&Viewer] {
		std::vector<std::pair<uint32, uint32>> Result;
		std::lock_guard<std::mutex> Lock(Viewer.Mutex);
		for (const std::vector<uint8>& Message : Viewer.Messages)
		{
			// The size test guards the copies below: the type takes byte 0, the id bytes 1 to 4,
			// the width bytes 5 to 8, and pixels start at 13.
			if (Message.size() >= 13 && Message[0] == ImGuiRemoteProtocol::Texture)
			{
				uint32 Id = 0;
				uint32 Width = 0;
				std::memcpy(&Id, Message.data() + 1, 4);
				std::memcpy(&Width, Message.data() + 5, 4);
				Result.emplace_back(Id, Width);
			}
		}
		return Result;
	};
	// Expected is the total since the viewer connected, not the number of new messages. When it is
	// reached already, only the final pause gives an unwanted extra message the chance to appear.
	const auto PublishAndSettle = [&](const TArray<FImGuiRemoteTexture>& Textures, size_t Expected) {
		Server.PublishFrames(Frames.Fill(10), nullptr, Textures);
		for (int32 Wait = 0; Received().size() < Expected && Wait < 1000; ++Wait)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(30));
	};

	PublishAndSettle(Both, 2);
	using FReceived = std::vector<std::pair<uint32, uint32>>;
	EXPECT_EQ(Received(), (FReceived{{3, 2}, {5, 2}}));
	{
		// The page takes RGBA: blue, green, red, alpha come as red, green, blue, alpha.
		std::lock_guard<std::mutex> Lock(Viewer.Mutex);
		for (const std::vector<uint8>& Message : Viewer.Messages)
		{
			// Compares the id's lowest byte only, which is enough for the ids 3 and 5.
			if (Message[0] == ImGuiRemoteProtocol::Texture && Message[1] == 3)
			{
				ASSERT_EQ(Message.size(), 13u + 8u);
				// Bytes 0 and 2 of each pixel trade places: 0, 128, 255, 255 becomes 255, 128, 0,
				// 255, and 1, 2, 3, 4 becomes 3, 2, 1, 4.
				EXPECT_EQ(std::vector<uint8>(Message.begin() + 13, Message.end()), (std::vector<uint8>{255, 128, 0, 255, 3, 2, 1, 4}));
			}
		}
	}

	// Unchanged textures frame after frame: not sent again.
	for (int32 Frame = 0; Frame < 10; ++Frame)
	{
		PublishAndSettle(Both, 2);
	}
	EXPECT_EQ(Received().size(), 2u);

	// New pixels in one of them: that one again, once.
	Swatch.SetPixels(TArray<uint8>{0, 0, 0, 255, 0, 0, 0, 255});
	PublishAndSettle(Both, 3);
	// The second publish with the same total shows that the change is not sent twice.
	PublishAndSettle(Both, 3);
	EXPECT_EQ(Received(), (FReceived{{3, 2}, {5, 2}, {3, 2}}));

	// Released: a message without pixels, once.
	PublishAndSettle(SwatchOnly, 4);
	PublishAndSettle(SwatchOnly, 4);
	// The release of texture 5 appears as width 0.
	EXPECT_EQ(Received(), (FReceived{{3, 2}, {5, 2}, {3, 2}, {5, 0}}));
}

TEST_F(ImGuiRemoteServerTest, AListOfTheSameSizeGoesAsItsChangedBytesThatGiveTheNewListAndDeflateSmall)
{
	FTestViewer Viewer;
	ASSERT_TRUE(Viewer.Connect(Port, "token=" + Token));
	for (int32 Wait = 0; Server.GetViewerCount() == 0 && Wait < 500; ++Wait)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	const auto FrameMessages = [&Viewer] {
		std::vector<std::vector<uint8>> Result;
		std::lock_guard<std::mutex> Lock(Viewer.Mutex);
		for (const std::vector<uint8>& Message : Viewer.Messages)
		{
			if (Message[0] == ImGuiRemoteProtocol::Frame)
			{
				Result.push_back(Message);
			}
		}
		return Result;
	};
	// Sends the geometry as it stands, so a test edits or refills Frames first. Expected again
	// counts all frame messages so far.
	const auto PublishAndWait = [&](size_t Expected) {
		Server.PublishFrames(Frames.Frames, nullptr);
		for (int32 Wait = 0; FrameMessages().size() < Expected && Wait < 1000; ++Wait)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
		}
	};
	// Offset 17, where the byte telling how the first list is encoded stands; it holds for these
	// frames of one context with one draw list.
	constexpr size_t ListAt = 1 + 4 + 4 + 4 + 4;

	Frames.Fill(2000);
	PublishAndWait(1);
	ASSERT_EQ(FrameMessages().size(), 1u);
	const std::vector<uint8> First = FrameMessages()[0];
	ASSERT_EQ(First[ListAt], ImGuiRemoteProtocol::NewList);
	// The full encoded list after the kind byte, kept as the base that the next message's changes
	// apply to.
	const std::vector<uint8> Before(First.begin() + ListAt + 1, First.end());
	const int64 FirstBytes = Server.GetSentBytes();

	// A few glyphs of a text change: their texture coordinates and a colour.
	for (int32 Vertex = 1000; Vertex < 1016; ++Vertex)
	{
		Frames.Vertices[Vertex].uv.x += 0.25f;
	}
	// Flips all eight bits of the colour's lowest byte, far from the other edited vertices.
	Frames.Vertices[7].col ^= 0xff;
	const int64 SentBefore = Server.GetSentBytes();
	PublishAndWait(2);
	ASSERT_EQ(FrameMessages().size(), 2u);
	const std::vector<uint8> Second = FrameMessages()[1];
	ASSERT_EQ(Second[ListAt], ImGuiRemoteProtocol::ChangedBytes);
	uint32 Length = 0;
	std::memcpy(&Length, Second.data() + ListAt + 1, 4);
	ASSERT_EQ(Length, Before.size());
	// 17 bytes before the kind, 1 for it, 4 for the length, then one byte for each byte of the
	// list.
	ASSERT_EQ(Second.size(), ListAt + 1 + 4 + Length);
	std::vector<uint8> After(Length);
	for (uint32 Byte = 0; Byte < Length; ++Byte)
	{
		// The message holds old XOR new, so XOR with the old byte restores the new one: 0x12 to
		// 0x10 travels as 0x02, and 0x12 ^ 0x02 = 0x10. Unchanged bytes travel as 0.
		After[Byte] = Before[Byte] ^ Second[ListAt + 1 + 4 + Byte];
	}
	std::vector<uint8> Expected;
	ImGuiRemoteProtocol::EncodeDrawList(Frames.Commands, Frames.Indices, Frames.Vertices, Expected);
	EXPECT_EQ(After, Expected);
	// The long runs of zeros are what deflate shrinks; the update must cost under a twentieth of
	// everything sent up to the first frame.
	EXPECT_LT(Server.GetSentBytes() - SentBefore, FirstBytes / 20) << "the change of " << Length << " bytes";

	// Another size: the whole list again.
	Frames.Fill(1000);
	PublishAndWait(3);
	ASSERT_EQ(FrameMessages().size(), 3u);
	// A byte-by-byte XOR needs both lists to be equally long, so 1000 vertices after 2000 cannot
	// go as changes.
	EXPECT_EQ(FrameMessages()[2][ListAt], ImGuiRemoteProtocol::NewList);
}
