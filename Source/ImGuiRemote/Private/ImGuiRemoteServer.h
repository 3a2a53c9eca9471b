// FImGuiRemoteServer: the remote view's server side. It serves the page, keeps the viewers'
// WebSockets and sends each viewer what changed in the contexts' frames.
//
// Threads: the game thread copies the frames into a snapshot (PublishFrames, no allocation once
// warm) and hands it over by swapping buffers; the encoder thread turns the newest snapshot into
// encoded draw lists, each with a hash; every viewer has a sender thread that takes the newest
// encoded set, builds its own delta against what that viewer last received, deflates and sends it.
// A viewer that reads slowly skips sets: at any time there is one set waiting and one in each
// sender's hands, however far behind a viewer is, and the game thread never waits for a socket.
//
// Input from a viewer counts only for the context that viewer controls (one controller per
// context, taken and given back by a control message); it waits in a bounded queue until the game
// thread takes it (TakeInput), at most so many events per frame.
#pragma once

#include "CoreMinimal.h"
#include "ImGuiContextFrame.h"
#include "ImGuiRemoteProtocol.h"
#include "WebSocketServer.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FTextureResource;

// A registered texture as the game thread hands it over: the id its draw commands carry and its
// render resource, whose revision tells when the pixels changed.
struct FImGuiRemoteTexture
{
	ImTextureID TextureId = nullptr;
	const FTextureResource* Resource = nullptr;
};

struct FImGuiRemoteLimits
{
	int32 MaxViewers = 8;
	// Messages a viewer may send per second; more are dropped.
	int32 MaxMessagesPerSecond = 600;
	// Input events handed to the contexts per frame; the rest wait for the next frames.
	int32 MaxInputEventsPerFrame = 64;
	// Events waiting for the game thread; more are dropped.
	int32 MaxQueuedInputEvents = 1024;
};

class FImGuiRemoteServer
{
public:
	explicit FImGuiRemoteServer(const FImGuiRemoteLimits& InLimits = FImGuiRemoteLimits());
	~FImGuiRemoteServer();
	FImGuiRemoteServer(const FImGuiRemoteServer&) = delete;
	FImGuiRemoteServer& operator=(const FImGuiRemoteServer&) = delete;

	// Listens on the address and port (0: any free port) with the token every request must carry.
	bool Start(const FString& BindAddress, int32 Port, const std::string& InToken, FString& OutError);
	void Stop();
	bool IsRunning() const { return Server.IsRunning(); }
	int32 GetPort() const { return Server.GetPort(); }

	// Game thread, once per engine frame: the frames of the live contexts, the font atlas and the
	// other registered textures. A texture goes to each viewer once, again when its resource or
	// its pixels change, and as gone (no pixels: the page draws the fallback) when it is no longer
	// registered.
	void PublishFrames(const TArray<FImGuiContextFrame>& Frames, const ImFontAtlas* FontAtlas,
		const TArray<FImGuiRemoteTexture>& Textures = TArray<FImGuiRemoteTexture>());

	// Game thread: the input waiting for the contexts, at most the per-frame limit.
	void TakeInput(TArray<FImGuiRemoteInput>& OutInput);

	int32 GetViewerCount() const;
	// What the encoder and the senders hold at this moment: encoded sets and messages being sent.
	int64 GetHeldBytes() const;
	// Bytes sent to all viewers since the start (after compression).
	int64 GetSentBytes() const { return SentBytes.load(); }

private:
	struct FSnapshot;
	struct FEncodedSet;
	struct FViewer;
	struct FTextureMessage
	{
		// Unique for each message made: a viewer that has it received this texture as it is now.
		uint64 Number = 0;
		std::shared_ptr<const std::vector<uint8>> Message;
	};
	// Texture id to its newest message; replaced, never changed, so encoded sets share it.
	using FTextureTable = std::map<uint32, FTextureMessage>;
	struct FTextureState
	{
		const FTextureResource* Resource = nullptr;
		uint64 Revision = 0;
		uint64 SeenInPublish = 0;
	};

	void PublishTextures(const TArray<FImGuiRemoteTexture>& Textures);

	void RunEncoder();
	void RunSender(std::shared_ptr<FViewer> Viewer);
	void SendSet(FViewer& Viewer, const FEncodedSet& Set);
	bool SendCompressed(FViewer& Viewer, const std::vector<uint8>& Raw);

	bool HandleAuthorize(const FWebSocketRequest& Request);
	void HandleOpen(FWebSocketConnectionId Connection, const FWebSocketRequest& Request);
	bool HandleMessage(FWebSocketConnectionId Connection, const uint8* Data, int64 Bytes);
	void HandleClose(FWebSocketConnectionId Connection);
	void SendControl(FViewer& Viewer, int32 ContextIndex);

	FImGuiRemoteLimits Limits;
	FWebSocketServer Server;
	std::string Token;

	// The game thread fills GameSnapshot and swaps it with PendingSnapshot; the encoder swaps that
	// with EncoderSnapshot.
	std::unique_ptr<FSnapshot> GameSnapshot;
	std::unique_ptr<FSnapshot> PendingSnapshot;
	std::unique_ptr<FSnapshot> EncoderSnapshot;
	bool bSnapshotPending = false;
	// The font atlas's texture message, made on the game thread when the atlas changed.
	std::shared_ptr<const std::vector<uint8>> AtlasMessage;
	uint64 AtlasNumber = 0;
	const uint32* AtlasPixels = nullptr;
	int32 AtlasWidth = 0;
	int32 AtlasHeight = 0;
	ImTextureID AtlasTextureId = nullptr;
	// The textures as the game thread saw them last, and the table the encoded sets take.
	std::map<uint32, FTextureState> TextureStates;
	std::shared_ptr<const FTextureTable> Textures;
	uint64 TexturesNumber = 0;
	uint64 TextureMessageNumber = 0;
	uint64 PublishNumber = 0;
	std::mutex SnapshotMutex;
	std::condition_variable SnapshotReady;

	// The newest encoded set, for the senders.
	std::shared_ptr<const FEncodedSet> LatestSet;
	uint64 LatestSetNumber = 0;
	mutable std::mutex SetMutex;
	std::condition_variable SetReady;

	mutable std::mutex ViewersMutex;
	std::map<FWebSocketConnectionId, std::shared_ptr<FViewer>> Viewers;
	// Context index to the viewer controlling it.
	std::map<int32, FWebSocketConnectionId> Controllers;

	std::mutex InputMutex;
	std::vector<FImGuiRemoteInput> PendingInput;
	bool bInputOverflowLogged = false;

	std::atomic<bool> bStopping{false};
	std::atomic<int32> LiveSenders{0};
	std::thread EncoderThread;
	std::atomic<int64> SentBytes{0};
	std::atomic<int64> HeldBytes{0};
};
