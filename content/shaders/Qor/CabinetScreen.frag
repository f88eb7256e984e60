#version 330 core
// The paused game on the cabinet's screen: scan lines and a slow roll. _Params1 = (line strength,
// roll speed, line count, phase), animated by the pause screen.
in vec2 vUV;
in vec4 vColor;

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _Params1;

out vec4 fragColor;

void main() {
  vec4 c = texture(_MainTex, vUV) * _Color * vColor;
  float lines = max(_Params1.z, 1.0) * 0.25;
  float scan = 1.0 - clamp(_Params1.x, 0.0, 1.0) * 4.0 * (0.5 + 0.5 * sin((vUV.y * lines + _Params1.w * 0.01) * 6.2831853));
  fragColor = vec4(c.rgb * clamp(scan, 0.0, 1.0), 1.0);
}
