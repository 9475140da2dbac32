// CShader_Null: the shader component of the headless renderer. No shader exists; every shader is
// the null shader.
#pragma once
#include <optional>
#include "graphics/detail/IMorvaneShader.hpp"

namespace qrv
{
	// Creation answers id 0 without reading its arguments, and binding or releasing does nothing,
	// so callers need no headless branch.
	class CShader_Null final : public IMorvaneShader
	{
	public:
		~CShader_Null() override;

		void init() override;

		[[nodiscard]] VertexShaderID createVSFromFile(FilePathView, StringView, const Array<UniformBlockBinding>&) override { return 0; }

		[[nodiscard]] VertexShaderID createVSFromSource(StringView, StringView, const Array<UniformBlockBinding>&) override { return 0; }

		[[nodiscard]] PixelShaderID createPSFromFile(FilePathView, StringView, const Array<UniformBlockBinding>&) override { return 0; }

		[[nodiscard]] PixelShaderID createPSFromSource(StringView, StringView, const Array<UniformBlockBinding>&) override { return 0; }

		void releaseVS(VertexShaderID) override {}

		void releasePS(PixelShaderID) override {}

		void setVS(VertexShaderID) override {}

		void setPS(PixelShaderID) override {}

		// Both binary getters return the same member by reference, so the result is valid only as
		// long as this component lives.
		[[nodiscard]] const ByteArray& getBinaryVS(VertexShaderID) override { return m_binary; }

		[[nodiscard]] const ByteArray& getBinaryPS(PixelShaderID) override { return m_binary; }

		void setConstantBufferVS(uint32, const ConstantBufferCore&) override {}

		void setConstantBufferPS(uint32, const ConstantBufferCore&) override {}

		/// The null shader for every index, also before init.
		[[nodiscard]] const VertexShader& getEngineVS(EngineShader::VS) const override;

		[[nodiscard]] const PixelShader& getEnginePS(EngineShader::PS) const override;

		void setQuadWarpCB(const VSQuadWarp&, const PSQuadWarp&) override {}

	private:
		// Stays empty, since no method writes to it; it exists so that the binary getters have an
		// object to refer to.
		ByteArray m_binary;

		// Mutable because the const getter fills it on first use. It is emplaced only while empty,
		// so references already handed out stay valid until the destructor resets it.
		mutable std::optional<VertexShader> m_nullVS;

		mutable std::optional<PixelShader> m_nullPS;
	};
}
