/*
 * Builds one vertex and one pixel shader on first request and returns that pair for every index;
 * init() merely requests both early.
 */
#include "graphics/null/CShader_Null.hpp"

namespace qrv
{
	CShader_Null::~CShader_Null()
	{
		m_nullPS.reset();
		m_nullVS.reset();
	}

	void CShader_Null::init()
	{
		(void)getEngineVS(EngineShader::VS::QuadWarp);
		(void)getEnginePS(EngineShader::PS::Copy);
	}

	const VertexShader& CShader_Null::getEngineVS(EngineShader::VS) const
	{
		if (not m_nullVS)
		{
			m_nullVS.emplace();
		}

		return *m_nullVS;
	}

	const PixelShader& CShader_Null::getEnginePS(EngineShader::PS) const
	{
		if (not m_nullPS)
		{
			m_nullPS.emplace();
		}

		return *m_nullPS;
	}
}
