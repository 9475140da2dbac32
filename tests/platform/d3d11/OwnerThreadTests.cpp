// A device called on a thread without its GL context, as Direct3D lets any thread call a device:
// with the owner's thread installed, each call runs there while its caller waits, and an object
// whose last reference goes there is deleted there later, when the owner runs what it was given.
#include <chrono>
#include <future>
#include "D3D11Fixture.hpp"
#include "graphics/detail/OwnerThreadQueue.hpp"

namespace qrv::test
{
	using namespace d3d11;

	namespace
	{
		const std::string RedShader = "float4 PS(float4 position : SV_POSITION) : SV_TARGET { return float4(1, 0, 0, 1); }";

		// The test's thread, which holds the context, as the owner's thread, through a queue.
		class QueueOwnerThread final : public IOwnerThread
		{
		public:
			QueueOwnerThread() { SetOwnerThread(this); }

			~QueueOwnerThread() override { RemoveOwnerThread(this); }

			bool run(const std::function<void()>& call) override { return queue.run(call); }

			void post(std::function<void()> call) override { queue.post(std::move(call)); }

			qrv::detail::OwnerThreadQueue queue;
		};

		struct WorkerObjects
		{
			HRESULT results[5] = {};
			ComPtr<ID3D11Buffer> buffer;
			ComPtr<ID3D11Texture2D> texture;
			ComPtr<ID3D11ShaderResourceView> view;
			ComPtr<ID3D11PixelShader> shader;
			ComPtr<ID3D11SamplerState> sampler;
		};
	}

	TEST_F(D3D11LayerTest, CallsOnAThreadWithoutTheContextRunOnTheOwnersThreadAndReleasesThereLater)
	{
		QueueOwnerThread owner;
		const testing::GLObjectCounts before = testing::GetGLObjectCounts();
		const std::vector<uint8> bytecode = Compile(RedShader, "PS", "ps_4_0");
		ASSERT_FALSE(bytecode.empty());

		std::future<WorkerObjects> made = std::async(std::launch::async, [&]
			{
				WorkerObjects objects;
				D3D11_BUFFER_DESC bufferDesc{};
				bufferDesc.ByteWidth = 64;
				bufferDesc.Usage = D3D11_USAGE_DYNAMIC;
				bufferDesc.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
				bufferDesc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
				objects.results[0] = device->CreateBuffer(&bufferDesc, nullptr, objects.buffer.ReleaseAndGetAddressOf());

				const uint32 pixels[4] = { Red, Green, Blue, White };
				D3D11_TEXTURE2D_DESC textureDesc{};
				textureDesc.Width = 2;
				textureDesc.Height = 2;
				textureDesc.MipLevels = 1;
				textureDesc.ArraySize = 1;
				textureDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
				textureDesc.SampleDesc.Count = 1;
				textureDesc.Usage = D3D11_USAGE_IMMUTABLE;
				textureDesc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
				const D3D11_SUBRESOURCE_DATA data{ pixels, 8, 0 };
				objects.results[1] = device->CreateTexture2D(&textureDesc, &data, objects.texture.ReleaseAndGetAddressOf());
				objects.results[2] = device->CreateShaderResourceView(objects.texture.Get(), nullptr, objects.view.ReleaseAndGetAddressOf());
				objects.results[3] = device->CreatePixelShader(bytecode.data(), bytecode.size(), nullptr, objects.shader.ReleaseAndGetAddressOf());
				D3D11_SAMPLER_DESC samplerDesc{};
				samplerDesc.Filter = D3D11_FILTER_MIN_MAG_MIP_POINT;
				samplerDesc.AddressU = samplerDesc.AddressV = samplerDesc.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
				samplerDesc.MaxLOD = 1000.0f;
				objects.results[4] = device->CreateSamplerState(&samplerDesc, objects.sampler.ReleaseAndGetAddressOf());
				return objects;
			});
		while (made.wait_for(std::chrono::milliseconds{ 1 }) != std::future_status::ready)
		{
			owner.queue.runCalls();
		}
		WorkerObjects objects = made.get();

		for (const HRESULT hr : objects.results)
		{
			EXPECT_EQ(hr, S_OK);
		}
		const testing::GLObjectCounts madeThere = testing::GetGLObjectCounts();
		EXPECT_EQ(madeThere.buffers, (before.buffers + 1));
		EXPECT_EQ(madeThere.textures, (before.textures + 1));
		EXPECT_EQ(madeThere.programs, (before.programs + 1));
		EXPECT_EQ(readBack(objects.texture.Get()), (std::vector<uint32>{ Red, Green, Blue, White })) << "made with its data";

		std::thread{ [&] { objects = WorkerObjects{}; } }.join();
		EXPECT_EQ(testing::GetGLObjectCounts(), madeThere) << "deleted only by the owner";
		EXPECT_GT(owner.queue.size(), 0u);
		owner.queue.runCalls();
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
		EXPECT_EQ(testing::GetGLObjectCounts().buffers, (before.buffers + 1));
		buffer.Reset();
		EXPECT_EQ(testing::GetGLObjectCounts(), before);
		EXPECT_EQ(owner.queue.size(), 0u);
	}
}
