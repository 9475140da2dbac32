// Empty stand-ins for the ten stage scenes, registered until scenes/Stages.hpp exists (App.cpp
// includes whichever is there): each only fills the screen black, as every scene starts its frame.
#pragma once
#include <Morvane.hpp>
#include "framework/scene/SceneManager.hpp"

class EmptyStage : public qrv::IScene<qrv::String>
{
public:

	explicit EmptyStage(const InitData& init)
		: IScene{ init } {}

	void update() override
	{
		qrv::Rect{ 0, 0, 437, 240 }.draw(qrv::Palette::Black);
	}
};

class Stage1 : public EmptyStage { public: using EmptyStage::EmptyStage; };
class Stage2_0 : public EmptyStage { public: using EmptyStage::EmptyStage; };
class Stage2 : public EmptyStage { public: using EmptyStage::EmptyStage; };
class Stage3 : public EmptyStage { public: using EmptyStage::EmptyStage; };
class Stage4 : public EmptyStage { public: using EmptyStage::EmptyStage; };
class Stage5 : public EmptyStage { public: using EmptyStage::EmptyStage; };
class Stage6 : public EmptyStage { public: using EmptyStage::EmptyStage; };
class Stage7 : public EmptyStage { public: using EmptyStage::EmptyStage; };
class Stage8 : public EmptyStage { public: using EmptyStage::EmptyStage; };
class Stage9 : public EmptyStage { public: using EmptyStage::EmptyStage; };
