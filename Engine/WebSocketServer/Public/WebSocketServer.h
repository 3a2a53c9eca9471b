// FWebSocketServer: an embedded HTTP server with WebSocket endpoints, for tools that serve a page
// and talk to it (the plugin's remote view). The modules above it speak this interface only; the
// library underneath (civetweb) does the HTTP and WebSocket protocol, its framing and threads.
//
// Every request first passes the authorisation callback, which sees the path, the query string and
// the peer's address: false answers 403 and nothing else. Pages are served from memory. WebSocket
// messages arrive on the server's threads; Send may be called from any thread and blocks until the
// message is handed to the socket, so a caller that must not wait sends from a thread of its own.
//
//   FWebSocketServer Server;
//   Server.AddPage("/", "text/html", PageText);
//   Server.SetAuthorize([](const FWebSocketRequest& Request) { return Check(Request.Query); });
//   Server.SetWebSocketEndpoint("/ws", Handlers);
//   FString Error;
//   if (!Server.Start("127.0.0.1", 8080, Error)) { ... }
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Templates/Function.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

struct mg_context;
struct mg_connection;

// What the authorisation callback sees of a request.
struct FWebSocketRequest
{
	std::string Path;
	std::string Query;
	std::string PeerAddress;
	bool bIsWebSocket = false;
};

// Names one open WebSocket connection for as long as it is open; never reused within a server.
using FWebSocketConnectionId = uint64;

struct FWebSocketHandlers
{
	// The handshake is done; the connection can be sent to.
	TFunction<void(FWebSocketConnectionId, const FWebSocketRequest&)> OnOpen;
	// One whole message (text or binary); false closes this connection.
	TFunction<bool(FWebSocketConnectionId, const uint8*, int64, bool /*bBinary*/)> OnMessage;
	// The connection is gone; no Send to it reaches anyone from now on.
	TFunction<void(FWebSocketConnectionId)> OnClose;
};

class WEBSOCKETSERVER_API FWebSocketServer
{
public:
	FWebSocketServer();
	// Stops the server if it runs.
	~FWebSocketServer();
	FWebSocketServer(const FWebSocketServer&) = delete;
	FWebSocketServer& operator=(const FWebSocketServer&) = delete;

	// Set before Start.
	void AddPage(const std::string& Path, const std::string& ContentType, std::string Body);
	void SetAuthorize(TFunction<bool(const FWebSocketRequest&)> InAuthorize);
	void SetWebSocketEndpoint(const std::string& Path, FWebSocketHandlers InHandlers);
	// Messages larger than this close their connection (the library has no limit of its own).
	void SetMaxMessageBytes(int64 Bytes) { MaxMessageBytes = Bytes; }

	// Listens on the address and port (0: a free port, see GetPort); false with the reason.
	bool Start(const FString& BindAddress, int32 Port, FString& OutError);
	// Closes every connection and waits for the server's threads.
	void Stop();
	bool IsRunning() const { return Context != nullptr; }
	int32 GetPort() const { return BoundPort; }

	// Sends one message; false when the connection is gone or the write failed.
	bool Send(FWebSocketConnectionId Connection, const void* Data, int64 Bytes, bool bBinary);
	// Closes one connection (it receives a close frame); OnClose follows.
	void Close(FWebSocketConnectionId Connection);

private:
	struct FPage
	{
		std::string ContentType;
		std::string Body;
	};
	struct FConnection;

	static int HandleAuthorize(mg_connection* Connection, void* UserData);
	static int HandlePage(mg_connection* Connection, void* UserData);
	static int HandleWebSocketConnect(const mg_connection* Connection, void* UserData);
	static void HandleWebSocketReady(mg_connection* Connection, void* UserData);
	static int HandleWebSocketData(mg_connection* Connection, int Bits, char* Data, size_t Bytes, void* UserData);
	static void HandleWebSocketClose(const mg_connection* Connection, void* UserData);

	static FWebSocketRequest DescribeRequest(const mg_connection* Connection, bool bIsWebSocket);
	std::shared_ptr<FConnection> FindConnection(FWebSocketConnectionId Id);

	mg_context* Context = nullptr;
	int32 BoundPort = 0;
	int64 MaxMessageBytes = 1 << 20;

	std::map<std::string, FPage> Pages;
	TFunction<bool(const FWebSocketRequest&)> Authorize;
	std::string WebSocketPath;
	FWebSocketHandlers Handlers;

	std::mutex ConnectionsMutex;
	std::map<FWebSocketConnectionId, std::shared_ptr<FConnection>> Connections;
	std::atomic<FWebSocketConnectionId> NextConnectionId{1};
};
