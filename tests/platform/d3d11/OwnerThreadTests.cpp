// A device called on a thread without its GL context, as Direct3D lets any thread call a device:
// with the owner's thread installed, a creation answers at once, whatever the owner is doing, and
// the owner makes its GL part before anything uses it (when it makes what waits, or when its
// immediate context is next called); what the description alone refuses is refused at once, and a
// failure found only when the object is made leaves it empty. An object whose last reference goes
// there is deleted on the owner's thread later, when the owner runs what it was given.
// ThreadSanitizer runs these (scripts/run-sanitized --thread).
#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>
#include "D3D11Fixture.hpp"
#include "QueueOwnerThread.hpp"

namespace qrv::test
{
	using namespace d3d11;

	namespace
	{
		const std::string RedShader = "float4 PS(float4 position : SV_POSITION) : SV_TARGET { return float4(1, 0, 0, 1); }";

		// The input is two floats, which fits the R32G32_FLOAT element of the layout; depth
		// becomes 0 and w becomes 1.
		const std::string PassVertexShader = "float4 VS(float2 position : POSITION) : SV_POSITION { return float4(position, 0, 1); }";

		// Everything not named here is zero, CPU access among it, so these textures cannot be
		// mapped. They have one level, one layer and one sample.
		D3D11_TEXTURE2D_DESC TextureDesc(const UINT width, const UINT height, const D3D11_USAGE usage, const UINT bind,
			const DXGI_FORMAT format = DXGI_FORMAT_R8G8B8A8_UNORM)
		{
			D3D11_TEXTURE2D_DESC desc{};
			desc.Width = width;
			desc.Height = height;
			desc.MipLevels = 1;
			desc.ArraySize = 1;
			desc.Format = format;
			desc.SampleDesc.Count = 1;
			desc.Usage = usage;
			desc.BindFlags = bind;
			return desc;
		}

		// This carries what the worker made back to the owner's thread, with the results in the
		// order of the creations. Assigning an empty one drops all the references on whichever
		// thread does it, which the end of the first test uses.
		struct WorkerObjects
		{
			std::vector<HRESULT> results;
			ComPtr<ID3D11Buffer> buffer;
			ComPtr<ID3D11Texture2D> texture;
			ComPtr<ID3D11ShaderResourceView> view;
			ComPtr<ID3D11Texture2D> target;
			ComPtr<ID3D11RenderTargetView> targetView;
			ComPtr<ID3D11Texture2D> depth;
			ComPtr<ID3D11DepthStencilView> depthView;
			ComPtr<ID3D11VertexShader> vertexShader;
			ComPtr<ID3D11InputLayout> layout;
			ComPtr<ID3D11PixelShader> pixelShader;
			ComPtr<ID3D11SamplerState> sampler;
		};
	}

	TEST_F(D3D11LayerTest, CreationsOnAThreadWithoutTheContextAnswerAtOnceAndTheOwnerMakesThemBeforeUse)
	{
		// The owner's thread is installed before anything else, so the creations on the worker
		// below already find it.
		QueueOwnerThread owner;
		const testing::GLObjectCounts before = testing::GetGLObjectCounts();
		// Both shaders are compiled here beforehand; the worker only reads the finished bytecode.
		const std::vector<uint8> pixelCode = Compile(RedShader, "PS", "ps_4_0");
		const std::vector<uint8> vertexCode = Compile(PassVertexShader, "VS", "vs_4_0");
		ASSERT_FALSE(pixelCode.empty());
		ASSERT_FALSE(vertexCode.empty());
		const uint32 pixels[4] = { Red, Green, Blue, White };

		WorkerObjects objects = AtOnceOnAWorker(owner, [&]
			{
				WorkerObjects made;
				D3D11_BUFFER_DESC bufferDesc{};
				bufferDesc.ByteWidth = 64;
				bufferDesc.Usage = D3D11_USAGE_DYNAMIC;
				bufferDesc.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
				bufferDesc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
				// Results are collected and checked later on the test's own thread, since ASSERT
				// cannot be used in a lambda that returns a value.
				made.results.push_back(device->CreateBuffer(&bufferDesc, nullptr, made.buffer.ReleaseAndGetAddressOf()));

				// The creator's data goes before the owner makes the texture: a copy is what it gets.
				{
					std::vector<uint32> data(std::begin(pixels), std::end(pixels));
					const D3D11_SUBRESOURCE_DATA initial{ data.data(), 8, 0 };
					const D3D11_TEXTURE2D_DESC desc = TextureDesc(2, 2, D3D11_USAGE_IMMUTABLE, D3D11_BIND_SHADER_RESOURCE);
					made.results.push_back(device->CreateTexture2D(&desc, &initial, made.texture.ReleaseAndGetAddressOf()));
					// The source is painted black and then freed, while the texture still waits to
					// be made. If the layer had kept the pointer instead of copying, the read
					// below would not find the four colours.
					std::fill(data.begin(), data.end(), Black);
				}
				// The texture has no GL object yet, so the view has to be accepted on the strength
				// of the description alone.
				made.results.push_back(device->CreateShaderResourceView(made.texture.Get(), nullptr, made.view.ReleaseAndGetAddressOf()));

				const D3D11_TEXTURE2D_DESC targetDesc = TextureDesc(4, 4, D3D11_USAGE_DEFAULT, (D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE));
				made.results.push_back(device->CreateTexture2D(&targetDesc, nullptr, made.target.ReleaseAndGetAddressOf()));
				made.results.push_back(device->CreateRenderTargetView(made.target.Get(), nullptr, made.targetView.ReleaseAndGetAddressOf()));
				const D3D11_TEXTURE2D_DESC depthDesc = TextureDesc(4, 4, D3D11_USAGE_DEFAULT, D3D11_BIND_DEPTH_STENCIL, DXGI_FORMAT_D32_FLOAT);
				made.results.push_back(device->CreateTexture2D(&depthDesc, nullptr, made.depth.ReleaseAndGetAddressOf()));
				made.results.push_back(device->CreateDepthStencilView(made.depth.Get(), nullptr, made.depthView.ReleaseAndGetAddressOf()));

				made.results.push_back(device->CreateVertexShader(vertexCode.data(), vertexCode.size(), nullptr, made.vertexShader.ReleaseAndGetAddressOf()));
				const D3D11_INPUT_ELEMENT_DESC element{ "POSITION", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0 };
				// The layout needs only the bytecode, not the vertex shader object, which is
				// itself still waiting.
				made.results.push_back(device->CreateInputLayout(&element, 1, vertexCode.data(), vertexCode.size(), made.layout.ReleaseAndGetAddressOf()));
				made.results.push_back(device->CreatePixelShader(pixelCode.data(), pixelCode.size(), nullptr, made.pixelShader.ReleaseAndGetAddressOf()));
				D3D11_SAMPLER_DESC samplerDesc{};
				samplerDesc.Filter = D3D11_FILTER_MIN_MAG_MIP_POINT;
				samplerDesc.AddressU = samplerDesc.AddressV = samplerDesc.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
				samplerDesc.MaxLOD = 1000.0f;
				made.results.push_back(device->CreateSamplerState(&samplerDesc, made.sampler.ReleaseAndGetAddressOf()));
				return made;
			});

		// One result for each creation: a buffer, three textures, three views, two shaders, a
		// layout and a sampler.
		ASSERT_EQ(objects.results.size(), 11u);
		for (const HRESULT hr : objects.results)
		{
			EXPECT_EQ(hr, S_OK);
		}
		// What waits to be made does not pass through the owner's queue, which stays empty until
		// something has to be deleted.
		EXPECT_EQ(owner.queue.size(), 0u) << "nothing handed over";
		EXPECT_EQ(testing::GetGLObjectCounts(), before) << "made by the owner only";

		// The owner's first use of any of them makes them all.
		EXPECT_EQ(readBack(objects.texture.Get()), (std::vector<uint32>{ Red, Green, Blue, White })) << "made with a copy of its data";
		// These counts are taken after the first use. The three textures are the sampled one, the
		// target and the depth texture; the views add nothing to the numbers, and the two programs
		// are one for each shader stage.
		const testing::GLObjectCounts made = testing::GetGLObjectCounts();
		EXPECT_EQ(made.buffers, (before.buffers + 1));
		EXPECT_EQ(made.textures, (before.textures + 3));
		EXPECT_EQ(made.programs, (before.programs + 2));
		// The depth texture itself is not in the list; its view stands for it, since a view
		// answers for its texture.
		for (ID3D11DeviceChild* object : std::initializer_list<ID3D11DeviceChild*>{ objects.buffer.Get(), objects.texture.Get(), objects.view.Get(),
			objects.target.Get(), objects.targetView.Get(), objects.depthView.Get(), objects.vertexShader.Get(), objects.layout.Get(),
			objects.pixelShader.Get(), objects.sampler.Get() })
		{
			EXPECT_EQ(GetMadeResult(object), S_OK);
		}

		// The worker's shaders, layout and target draw as the owner's own would.
		const float triangle[6] = { -1.0f, -1.0f, -1.0f, 3.0f, 3.0f, -1.0f };
		D3D11_BUFFER_DESC vertexDesc{};
		vertexDesc.ByteWidth = sizeof(triangle);
		vertexDesc.Usage = D3D11_USAGE_IMMUTABLE;
		vertexDesc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
		const D3D11_SUBRESOURCE_DATA vertexData{ triangle, 0, 0 };
		ComPtr<ID3D11Buffer> vertices;
		ASSERT_EQ(device->CreateBuffer(&vertexDesc, &vertexData, vertices.ReleaseAndGetAddressOf()), S_OK);
		// The stride is 8 bytes, two floats for each corner.
		const UINT stride = 8, offset = 0;
		const FLOAT black[4] = { 0, 0, 0, 1 };
		context->ClearRenderTargetView(objects.targetView.Get(), black);
		context->OMSetRenderTargets(1, objects.targetView.GetAddressOf(), nullptr);
		const D3D11_VIEWPORT viewport{ 0, 0, 4, 4, 0, 1 };
		context->RSSetViewports(1, &viewport);
		D3D11_RASTERIZER_DESC rasterizerDesc;
		// Culling is off, so the order of the triangle's corners does not matter.
		rasterizerDesc.CullMode = D3D11_CULL_NONE;
		ComPtr<ID3D11RasterizerState> rasterizer;
		ASSERT_EQ(device->CreateRasterizerState(&rasterizerDesc, rasterizer.ReleaseAndGetAddressOf()), S_OK);
		context->RSSetState(rasterizer.Get());
		context->IASetInputLayout(objects.layout.Get());
		context->IASetVertexBuffers(0, 1, vertices.GetAddressOf(), &stride, &offset);
		context->VSSetShader(objects.vertexShader.Get(), nullptr, 0);
		context->PSSetShader(objects.pixelShader.Get(), nullptr, 0);
		// The corners (-1, -1), (-1, 3) and (3, -1) span a triangle that contains the whole clip
		// square, so all 16 pixels turn red.
		context->Draw(3, 0);
		EXPECT_EQ(readBack(objects.target.Get()), std::vector<uint32>(16, Red));
		// Bindings hold references. Anything still bound would outlive the worker's release below,
		// and the counts could not return to where they began.
		context->OMSetRenderTargets(0, nullptr, nullptr);
		context->IASetInputLayout(nullptr);
		// The value-initialized array holds one null pointer, which empties slot 0.
		context->IASetVertexBuffers(0, 1, std::array<ID3D11Buffer*, 1>{}.data(), &stride, &offset);
		context->VSSetShader(nullptr, nullptr, 0);
		context->PSSetShader(nullptr, nullptr, 0);
		// The owner's own vertex buffer came after the counts in made were taken, so it has to go
		// before they are compared again. Released on this thread, it is deleted at once.
		vertices.Reset();

		// The last references go on a thread without the context, so the deletions can only be
		// handed over. The join makes sure that all of them have been before the queue is looked
		// at.
		std::thread{ [&] { objects = WorkerObjects{}; } }.join();
		EXPECT_EQ(testing::GetGLObjectCounts(), made) << "deleted only by the owner";
		EXPECT_GT(owner.queue.size(), 0u);
		// Only now do the deletions run, and the counts fall back to their start.
		owner.queue.runCalls();
		EXPECT_EQ(testing::GetGLObjectCounts(), before);
	}

	// The owner makes what waits at the start of its frame, before it draws anything; an object
	// that every holder dropped before then is never made at all.
	TEST_F(D3D11LayerTest, TheOwnersThreadMakesWhatWaitsAndSkipsWhatNobodyHolds)
	{
		QueueOwnerThread owner;
		const testing::GLObjectCounts before = testing::GetGLObjectCounts();
		const uint32 pixel = Green;
		const D3D11_SUBRESOURCE_DATA initial{ &pixel, 4, 0 };
		const D3D11_TEXTURE2D_DESC desc = TextureDesc(1, 1, D3D11_USAGE_IMMUTABLE, D3D11_BIND_SHADER_RESOURCE);

		ComPtr<ID3D11Texture2D> kept = AtOnceOnAWorker(owner, [&]
			{
				// The pointer named dropped leaves its scope when the lambda returns, still on the
				// worker and before the owner has made anything; texture is handed back and stays
				// held.
				ComPtr<ID3D11Texture2D> dropped, texture;
				EXPECT_EQ(device->CreateTexture2D(&desc, &initial, dropped.ReleaseAndGetAddressOf()), S_OK);
				EXPECT_EQ(device->CreateTexture2D(&desc, &initial, texture.ReleaseAndGetAddressOf()), S_OK);
				// S_FALSE is neither success in full nor a failure: the object is accepted, but
				// its GL part does not exist yet.
				EXPECT_EQ(GetMadeResult(texture.Get()), S_FALSE) << "waits on this thread";
				return texture;
			});
		EXPECT_EQ(owner.queue.size(), 0u) << "the dropped one was never made, so it has nothing to delete";

		// Here the owner makes what waits by an explicit call, without first using the immediate
		// context as the test before did.
		MakeWaitingObjects(device.Get());
		// Two textures were created but only the held one is made, hence one more and not two.
		EXPECT_EQ(testing::GetGLObjectCounts().textures, (before.textures + 1));
		EXPECT_EQ(readBack(kept.Get()), std::vector<uint32>{ Green });
		// This release is on the context's own thread, so the counts are back at once, with no
		// queue to run.
		kept.Reset();
		EXPECT_EQ(testing::GetGLObjectCounts(), before);
	}

	// What the description alone refuses is refused at once on every thread; what the driver
	// refuses only when the owner makes the object leaves it empty: used, it draws, clears and
	// copies as nothing, and mapping it fails.
	TEST_F(D3D11LayerTest, AnotherThreadsObjectTheDriverRefusesWhenItIsMadeIsLeftEmpty)
	{
		QueueOwnerThread owner;
		testing::Configuration refusing;
		// The hooks pick their victims by size: a width of 24 or 48 bytes is refused as out of
		// memory, and everything else, such as the 4 by 4 target below, is made as usual.
		refusing.textureCreationResult = [](const D3D11_TEXTURE2D_DESC& d) { return ((d.Width == 24) ? E_OUTOFMEMORY : S_OK); };
		refusing.bufferCreationResult = [](const D3D11_BUFFER_DESC& d) { return ((d.ByteWidth == 48) ? E_OUTOFMEMORY : S_OK); };
		testing::Configure(refusing);
		const testing::GLObjectCounts before = testing::GetGLObjectCounts();

		struct Made
		{
			// Each starts as the opposite of what is expected, so a call that was left out would
			// fail the checks too.
			HRESULT tooWide = S_OK, texture = E_FAIL, view = E_FAIL, targetView = E_FAIL, buffer = E_FAIL;
			ComPtr<ID3D11Texture2D> refused;
			ComPtr<ID3D11ShaderResourceView> refusedView;
			ComPtr<ID3D11RenderTargetView> refusedTarget;
			ComPtr<ID3D11Buffer> refusedBuffer;
		};
		Made made = AtOnceOnAWorker(owner, [&]
			{
				Made m;
				ComPtr<ID3D11Texture2D> none;
				// Direct3D 11 allows a 2D texture at most 16384 texels across, so 20000 is refused
				// from the description, without asking the driver.
				const D3D11_TEXTURE2D_DESC tooWide = TextureDesc(20000, 4, D3D11_USAGE_DEFAULT, D3D11_BIND_SHADER_RESOURCE);
				m.tooWide = device->CreateTexture2D(&tooWide, nullptr, none.ReleaseAndGetAddressOf());
				const D3D11_TEXTURE2D_DESC desc = TextureDesc(24, 24, D3D11_USAGE_DEFAULT, (D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE));
				m.texture = device->CreateTexture2D(&desc, nullptr, m.refused.ReleaseAndGetAddressOf());
				// The texture's failure is not known at this point, so both views on it succeed as
				// well.
				m.view = device->CreateShaderResourceView(m.refused.Get(), nullptr, m.refusedView.ReleaseAndGetAddressOf());
				m.targetView = device->CreateRenderTargetView(m.refused.Get(), nullptr, m.refusedTarget.ReleaseAndGetAddressOf());
				D3D11_BUFFER_DESC bufferDesc{};
				bufferDesc.ByteWidth = 48;
				bufferDesc.Usage = D3D11_USAGE_DYNAMIC;
				bufferDesc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
				bufferDesc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
				m.buffer = device->CreateBuffer(&bufferDesc, nullptr, m.refusedBuffer.ReleaseAndGetAddressOf());
				return m;
			});
		EXPECT_EQ(made.tooWide, E_INVALIDARG);
		EXPECT_EQ(made.texture, S_OK);
		EXPECT_EQ(made.view, S_OK);
		EXPECT_EQ(made.targetView, S_OK);
		EXPECT_EQ(made.buffer, S_OK);

		// On the owner's thread the answer is the final one and no longer S_FALSE, so the creation
		// has been tried and refused by now.
		EXPECT_EQ(GetMadeResult(made.refused.Get()), E_OUTOFMEMORY);
		EXPECT_EQ(GetMadeResult(made.refusedView.Get()), E_OUTOFMEMORY) << "a view answers for its texture";
		EXPECT_EQ(GetMadeResult(made.refusedTarget.Get()), E_OUTOFMEMORY);
		EXPECT_EQ(GetMadeResult(made.refusedBuffer.Get()), E_OUTOFMEMORY);
		EXPECT_EQ(testing::GetGLObjectCounts(), before) << "nothing was made";

		// The empty objects in use: nothing is drawn or copied, and the owner's own target is untouched.
		ComPtr<ID3D11Texture2D> own;
		ComPtr<ID3D11RenderTargetView> ownView;
		makeTarget(4, 4, own, ownView);
		const FLOAT blue[4] = { 0, 0, 1, 1 };
		const FLOAT red[4] = { 1, 0, 0, 1 };
		// The owner's target is blue from here on. Red is used only on the refused target, so any
		// red found later would have gone astray.
		context->ClearRenderTargetView(ownView.Get(), blue);
		context->ClearRenderTargetView(made.refusedTarget.Get(), red);
		context->OMSetRenderTargets(1, made.refusedTarget.GetAddressOf(), nullptr);
		context->PSSetShaderResources(0, 1, made.refusedView.GetAddressOf());
		context->Draw(3, 0);
		// The null box asks for the whole source, but the source is empty, so not one pixel of the
		// blue target may change.
		context->CopySubresourceRegion(own.Get(), 0, 0, 0, 0, made.refused.Get(), 0, nullptr);
		context->GenerateMips(made.refusedView.Get());
		D3D11_MAPPED_SUBRESOURCE mapped;
		// Mapping is where a caller learns of the late failure, for it gives back the error of the
		// creation.
		EXPECT_EQ(context->Map(made.refusedBuffer.Get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), E_OUTOFMEMORY);
		context->OMSetRenderTargets(0, nullptr, nullptr);
		EXPECT_EQ(readBack(own.Get()), std::vector<uint32>(16, Blue));

		// On the owner's own thread the same creation is refused at once.
		ComPtr<ID3D11Texture2D> here;
		const D3D11_TEXTURE2D_DESC desc = TextureDesc(24, 24, D3D11_USAGE_DEFAULT, D3D11_BIND_SHADER_RESOURCE);
		// The hook gives the same refusal, but here the object is made within the call, so the
		// error comes straight from it.
		EXPECT_EQ(device->CreateTexture2D(&desc, nullptr, here.ReleaseAndGetAddressOf()), E_OUTOFMEMORY);
	}

	// Several workers make and drop objects (the same shader among them) while the owner makes what
	// waits and runs what it is given: every object is made once, the shared program once.
	TEST_F(D3D11LayerTest, ThreadsMakeAndDropObjectsWhileTheOwnersThreadMakesThem)
	{
		QueueOwnerThread owner;
		const std::vector<uint8> bytecode = Compile(RedShader, "PS", "ps_4_0");
		ASSERT_FALSE(bytecode.empty());
		const testing::GLObjectCounts before = testing::GetGLObjectCounts();
		constexpr int Workers = 4;
		constexpr int Rounds = 40;
		std::atomic<int> finished{ 0 };
		std::atomic<int> failures{ 0 };
		// The vector has its full size before any worker starts and never grows while they run.
		// Each worker writes only its own element, and the owner reads them after the joins, so no
		// lock is needed.
		std::vector<ComPtr<ID3D11PixelShader>> kept(Workers);
		std::vector<std::thread> workers;
		for (int w = 0; w < Workers; ++w)
		{
			// The index w is captured by value because the loop goes on changing it. The rest is
			// captured by reference and outlives the workers, which are joined before the test
			// ends.
			workers.emplace_back([&, w]
				{
					for (int round = 0; round < Rounds; ++round)
					{
						// The pixel lives for one round only, while the texture may be made later
						// by the owner, so this too depends on the layer's copy of the data.
						const uint32 pixel = static_cast<uint32>(round);
						const D3D11_SUBRESOURCE_DATA initial{ &pixel, 4, 0 };
						const D3D11_TEXTURE2D_DESC desc = TextureDesc(1, 1, D3D11_USAGE_IMMUTABLE, D3D11_BIND_SHADER_RESOURCE);
						ComPtr<ID3D11Texture2D> texture;
						ComPtr<ID3D11ShaderResourceView> view;
						ComPtr<ID3D11PixelShader> shader;
						// Failures are summed in an atomic, as all the workers write to it, and
						// checked once after they have ended.
						failures += FAILED(device->CreateTexture2D(&desc, &initial, texture.ReleaseAndGetAddressOf())) ? 1 : 0;
						failures += FAILED(device->CreateShaderResourceView(texture.Get(), nullptr, view.ReleaseAndGetAddressOf())) ? 1 : 0;
						failures += FAILED(device->CreatePixelShader(bytecode.data(), bytecode.size(), nullptr, shader.ReleaseAndGetAddressOf())) ? 1 : 0;
						// Each round replaces the shader of the round before, whose release then
						// happens on this worker. After the last round one shader is left for each
						// worker.
						kept[w] = shader;
					}
					// This comes after the last round, whose texture and view have been released
					// by then, so a full count means that no worker will create or drop anything
					// more.
					++finished;
				});
		}
		while (finished.load() < Workers)
		{
			// Making and deleting alternate here while the workers go on, so that both meet
			// creations and releases in every stage.
			MakeWaitingObjects(device.Get());
			owner.queue.runCalls();
		}
		for (std::thread& worker : workers)
		{
			worker.join();
		}
		// A worker may have created or dropped something after the loop's last pass and before it
		// counted itself finished. With all of them joined, one more round of both calls catches
		// the rest.
		MakeWaitingObjects(device.Get());
		owner.queue.runCalls();
		EXPECT_EQ(failures.load(), 0);
		EXPECT_EQ(testing::GetGLObjectCounts().textures, before.textures) << "every texture dropped and deleted";
		// 4 workers with 40 rounds ask 160 times for a shader of the same bytecode; the four that
		// are kept share a single program.
		EXPECT_EQ(testing::GetGLObjectCounts().programs, (before.programs + 1)) << "one program for the one source";
		for (const auto& shader : kept)
		{
			EXPECT_EQ(GetMadeResult(shader.Get()), S_OK);
		}
		// The last references go on the owner's thread, so the shared program is deleted here and
		// now.
		kept.clear();
		EXPECT_EQ(testing::GetGLObjectCounts(), before);
	}

	// On the thread that holds the context, calls and releases run at once, owner's thread or not.
	TEST_F(D3D11LayerTest, OnTheContextsOwnThreadCallsAndReleasesRunAtOnce)
	{
		QueueOwnerThread owner;
		const testing::GLObjectCounts before = testing::GetGLObjectCounts();
		ComPtr<ID3D11Buffer> buffer;
		D3D11_BUFFER_DESC desc{};
		desc.ByteWidth = 16;
		desc.Usage = D3D11_USAGE_DEFAULT;
		desc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
		EXPECT_EQ(device->CreateBuffer(&desc, nullptr, buffer.ReleaseAndGetAddressOf()), S_OK);
		// The buffer is counted straight after its creation, with no MakeWaitingObjects and no use
		// in between.
		EXPECT_EQ(testing::GetGLObjectCounts().buffers, (before.buffers + 1));
		buffer.Reset();
		EXPECT_EQ(testing::GetGLObjectCounts(), before);
		// Neither the creation nor the release left anything in the queue, although an owner's
		// thread was installed.
		EXPECT_EQ(owner.queue.size(), 0u);
	}
}
